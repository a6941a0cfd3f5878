#pragma once

#include <QString>

// What a location request came to: done, refused by a rule (its message and the control to focus), or failed
// in the database (a sentence saying what failed; nothing was changed).
struct LocationOutcome {
    enum class Status { Done, Refused, Failed };

    Status status = Status::Done;
    QString message;
    QString field;  // the control of the refused value, e.g. "txtCodPos"; empty when none applies

    bool done() const { return status == Status::Done; }

    static LocationOutcome refused(const QString& message, const QString& field = {}) {
        return {Status::Refused, message, field};
    }
    static LocationOutcome failed(const QString& message) { return {Status::Failed, message, {}}; }
};
