#pragma once

#include "platform/Outcome.h"

#include <QString>

#include <optional>

// The sequence rules of an accept: what the selected sequence may do with the row stored under its key.
namespace RegisterSequence {

// What an accepted sequence does with the row stored under its key.
enum class Action { Add, Replace };

struct Stored {
    QString Secuencia;
    QString NroVerificador;
};

// `nueva`: the selected sequence (0 for "Original"); `stored`: the row found under the key, if any. A
// sequence the rules do not allow is refused with the field to focus.
Outcome<Action> decide(int nueva, const std::optional<Stored>& stored);

// Whether a verification number means that no filing was generated yet ("000000", by value).
bool notGenerated(const QString& nroVerificador);

}  // namespace RegisterSequence
