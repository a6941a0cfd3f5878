#pragma once

#include "filing/SummaryData.h"
#include "platform/Outcome.h"

#include <QString>

#include <optional>

struct GenerationFigures;
struct StoredResponsible;

// The person responsible for the filing as the generation dialog (or the batch tool) gathered it.
struct TypedResponsible {
    QString documentType;  // the selected document-type entry, "80-CUIT"; empty when none is selected
    QString cuit;          // the CUIT box's value (types 80, 86 and 87)
    QString number;        // the number box's text (every other type)
    QString name;          // the name
    QString position;      // the selected position entry, "01-TITULAR"; empty when none is selected

    // Control names of the dialog, which a refusal names as the field to focus.
    static constexpr const char* CmbDocu = "CmbDocu";
    static constexpr const char* TxtCuit = "txtCuit";
    static constexpr const char* TxtNroDocu = "txtNroDocu";
    static constexpr const char* TxtApyn = "txtApyn";
    static constexpr const char* CmbCargo = "cmbCargo";

    // Document types 80, 86 and 87 take an 11-digit CUIT; every other type a plain document number.
    static bool takesCuit(const QString& documentType);

    // The generate checks, in their order: the first that fails (its message and the control to focus), or
    // nothing.
    std::optional<Refusal> firstRefusal() const;

    // The box that shows a refusal of the checks.
    enum class Box {
        Error,        // error icon, title "ERROR", no help-desk sentence
        Attention,    // error icon, title "Atención !!!"
        MuestroError  // the common error box with the help-desk sentence
    };
    static Box boxFor(const Refusal& refusal);

    // The DatosGeneracion row to store (the checks passed): codes, the number without leading zeros, the name
    // upper-cased.
    StoredResponsible stored() const;

    // What media output and the summary form receive (the checks passed).
    SummaryData forSummary(const GenerationFigures& figures) const;

  private:
    QString document() const;
};
