#pragma once

#include "application/RegisterRefusal.h"

#include <QString>

// How an accept or a deletion of the register ended.
struct RegisterOutcome {
    enum class Kind {
        Done,     // stored or deleted
        Refused,  // a rule refused it (refusal); nothing stored
        Failed,   // the database failed (failure says what); nothing stored
    };

    Kind kind = Kind::Done;
    RegisterRefusal refusal;
    QString failure;

    bool done() const { return kind == Kind::Done; }
    static RegisterOutcome refused(RegisterRefusal refusal) {
        return {Kind::Refused, std::move(refusal), {}};
    }
    static RegisterOutcome failed(QString failure) { return {Kind::Failed, {}, std::move(failure)}; }
};
