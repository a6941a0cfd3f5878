#pragma once

#include <QString>

// What a generation of the filing file came to: written, refused before anything was written (the message
// says why), or failed on the way (the message says what failed; no file with the final name is left and the
// database is as it was).
struct FilingOutcome {
    enum class Status { Done, Refused, Failed };

    Status status = Status::Done;
    QString message;
    QString fileName;            // "004711F48217G.TXT" when written
    QString path;                // the file in the temporary folder
    QString verificationNumber;  // as the verification component returned it
    int records = 0;             // lines written
    int errorNumber =
        0;  // of a failure of the file itself, as media output numbers them (FileErrors); else 0

    bool done() const { return status == Status::Done; }

    static FilingOutcome refused(const QString& message) {
        return {Status::Refused, message, {}, {}, {}, 0, 0};
    }
    static FilingOutcome failed(const QString& message, int errorNumber = 0) {
        return {Status::Failed, message, {}, {}, {}, 0, errorNumber};
    }
};
