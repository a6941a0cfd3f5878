#pragma once

#include "filing/SummaryData.h"

#include <QString>

#include <functional>
#include <optional>

// A failure of one step of a generation, as the generation dialog reports it: the error's number, the part
// of the program that reported it and its description.
struct StepFailure {
    // Numbers the dialog offers to retry: a write-protected medium and a damaged or unformatted one.
    static constexpr int PermisoDenegado = 70;
    static constexpr int ArchivoIncorrecto = 52;

    int numero = 0;  // 0 for a failure without an error number, which its description alone tells
    QString origen;
    QString descripcion;
    bool rechazo = false;  // a rule of the program refused the step before anything was written
};

// What a step gave: nothing when it went through, otherwise its failure.
using StepResult = std::optional<StepFailure>;

// The two steps that follow the generate checks and the save: the filing file, written into the temporary
// folder (it sets the working context's ArchivoPresentacion), and media output with the summary form, run
// only when that file exists. The desktop opens their windows; the batch tool and the tests run them
// directly.
struct GenerationStepCalls {
    // nCantidadR2: the item count; nDestinado: the benefit total plus both quota totals.
    std::function<StepResult(double nCantidadR2, double nDestinado)> escriboArchivo;
    std::function<StepResult(const DatosResumen& datos)> copioASoporte;
};
