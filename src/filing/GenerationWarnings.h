#pragma once

#include <QString>

#include <optional>

struct GenerationFigures;

// The warnings that stop the generation dialog as soon as it becomes active, in the order they are tested.
namespace GenerationWarnings {

// The first warning the figures give, or nothing when the application can be generated.
std::optional<QString> primera(const GenerationFigures& figuras);

}  // namespace GenerationWarnings
