#pragma once

#include <QString>

// What a generation of the filing file came to: written, refused before anything was written (the message
// says why), or failed on the way (the message says what failed; no file with the final name is left and the
// database is as it was).
struct FilingOutcome {
    enum class Status { Done, Refused, Failed };

    Status status = Status::Done;
    QString message;
    QString fileName;     // "004711F48217G.TXT" when written
    QString path;         // the file in the temporary folder
    QString verificador;  // as the verification component returned it
    int registros = 0;    // lines written

    bool done() const { return status == Status::Done; }

    static FilingOutcome refused(const QString& message) { return {Status::Refused, message, {}, {}, {}, 0}; }
    static FilingOutcome failed(const QString& message) { return {Status::Failed, message, {}, {}, {}, 0}; }
};
