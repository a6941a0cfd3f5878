#pragma once

#include <QList>
#include <QString>

#include <optional>

struct GenerationFigures;

// The warnings that stop the generation dialog as soon as it becomes active, in the order they are tested.
namespace GenerationWarnings {

// What a warning is about, so that the review can name the part of the application to mend.
enum class Reason { Location, NoItems, OperationWithoutItems, NegativeBenefit, ZeroBenefit, TooManyItems };

struct Warning {
    Reason reason;
    QString text;
};

// Every warning the figures give, in order; empty when the application can be generated.
QList<Warning> all(const GenerationFigures& figuras);

// The first warning the figures give, or nothing when the application can be generated.
std::optional<QString> primera(const GenerationFigures& figuras);

}  // namespace GenerationWarnings
