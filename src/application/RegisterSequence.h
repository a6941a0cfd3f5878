#pragma once

#include "platform/Outcome.h"

#include <QString>

#include <optional>

// The sequence rules of an accept: what the selected sequence may do with the row stored under its key.
namespace RegisterSequence {

enum class Outcome { Add, Replace, Refuse };

struct Decision {
    Outcome outcome = Outcome::Refuse;
    Refusal refusal;  // when refused
};

struct Stored {
    QString Secuencia;
    QString NroVerificador;
};

// `nueva`: the selected sequence (0 for "Original"); `stored`: the row found under the key, if any.
Decision decide(int nueva, const std::optional<Stored>& stored);

// Whether a verification number means that no filing was generated yet ("000000", by value).
bool notGenerated(const QString& nroVerificador);

}  // namespace RegisterSequence
