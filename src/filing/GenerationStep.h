#pragma once

#include "filing/SummaryData.h"
#include "platform/Outcome.h"

#include <functional>

// The two steps that follow the generate checks and the save: the filing file, written into the temporary
// folder (it sets the working context's ArchivoPresentacion), and media output with the summary form, run
// only when that file exists. Each answers a refusal when a rule of the program refused it before anything
// was written, or a failure with the error's number (0 when its text alone tells it), the part of the program
// that reported it and its description. The desktop opens their windows; the batch tool and the tests run
// them directly.
struct GenerationStepCalls {
    // nCantidadR2: the item count; nDestinado: the benefit total plus both quota totals.
    std::function<Outcome<>(double nCantidadR2, double nDestinado)> escriboArchivo;
    std::function<Outcome<>(const DatosResumen& datos)> copioASoporte;
};
