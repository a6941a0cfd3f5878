/*
 * Checks the responsible person typed in the generation dialog against an ordered table of checks,
 * then turns the accepted entry into the stored row and the summary's data. Each check is tagged
 * with the document kinds it applies to, so CUIT types skip the number checks and other types skip
 * the CUIT checks; the first applicable check that fails gives the refusal. The box for a refusal
 * is found by looking its message and field up again in the same table. The stored and summary
 * forms expect the checks to have passed.
 */
#include "filing/GenerationResponsible.h"

#include "filing/GenerationFigures.h"
#include "filing/GenerationResponsibleStore.h"
#include "shell/TextRules.h"
#include "startup/StartupRules.h"

#include <QList>

#include <functional>

namespace {

using Box = TypedResponsible::Box;
using R = TypedResponsible;

// The longest name the dialog's name box takes.
constexpr int kNameLength = 30;

// The two-character code of a list entry, "80" for "80-CUIT"; a shorter entry yields all of
// itself.
QString codeOf(const QString& entry) {
    return entry.left(2);
}

// The description of a list entry "80-CUIT": from its fourth character on.
QString descriptionOf(const QString& entry) {
    return entry.mid(3);
}

// The number box's text with blanks trimmed, the form every number check tests.
QString typedNumber(const R& r) {
    return trimBlanks(r.number);
}

// One row of the check table; message and field stay C strings in the static table and become
// QString only when a refusal is built.
struct Check {
    // The types the check applies to: CUIT types, number types, or every type.
    enum class Applies { All, Cuit, Number } appliesTo;
    std::function<bool(const R&)> passes;
    const char* message;
    const char* field;
    Box box;
};

const QList<Check>& checks() {
    using P = Check::Applies;
    // Order matters, since firstRefusal stops at the first applicable failure: for a CUIT type a
    // CUIT shorter than 11 characters is reported before one not starting with 2. For a number
    // type, "0012" passes the digits check, while "000" passes it and then fails the zero check
    // because toULongLong gives 0.
    static const QList<Check> list = {
        {P::All, [](const R& r) { return !trimBlanks(r.documentType).isEmpty(); },
         "Debe seleccionar el Tipo de Documento !!!", R::CmbDocu, Box::Error},
        {P::Cuit, [](const R& r) { return trimBlanks(r.cuit).size() >= 11; },
         "Debe ingresar una C.U.I.T. Correcta  !!!", R::TxtCuit, Box::Error},
        {P::Cuit, [](const R& r) { return trimBlanks(r.cuit).startsWith(QLatin1Char('2')); },
         "Debe ingresar una C.U.I.T. de Persona Física  !!!", R::TxtCuit, Box::Error},
        {P::Number, [](const R& r) { return !typedNumber(r).isEmpty(); },
         "Debe ingresar el Número de Documento !!!", R::TxtNroDocu, Box::Attention},
        // A document number is digits only: a sign or a decimal point makes it invalid.
        {P::Number, [](const R& r) { return SoloDigitos(typedNumber(r)); },
         "El Número de Documento es inválido !!!", R::TxtNroDocu, Box::Attention},
        {P::Number, [](const R& r) { return typedNumber(r).toULongLong() != 0; },
         "El Número de Documento debe ser mayor a cero !!!", R::TxtNroDocu, Box::Attention},
        {P::All, [](const R& r) { return !trimBlanks(r.name).isEmpty(); },
         "Debe completar el campo Apellido y Nombre o Denominación de Responsable de la presentación.",
         R::TxtApyn, Box::MuestroError},
        {P::All, [](const R& r) { return !trimBlanks(r.position).isEmpty(); },
         "Debe ingresar el Caracter del responsable", R::CmbCargo, Box::MuestroError},
    };
    return list;
}

// The final return is reached only when appliesTo holds a value outside the enum.
bool applies(const Check& check, bool cuit) {
    switch (check.appliesTo) {
        case Check::Applies::All:
            return true;
        case Check::Applies::Cuit:
            return cuit;
        case Check::Applies::Number:
            return !cuit;
    }
    return true;
}

}  // namespace

// Only the code part is compared, so the description after the dash does not matter.
bool TypedResponsible::takesCuit(const QString& documentType) {
    const QString type = codeOf(documentType);
    return type == QLatin1String("80") || type == QLatin1String("86") || type == QLatin1String("87");
}

std::optional<Refusal> TypedResponsible::firstRefusal() const {
    const bool cuit = takesCuit(documentType);
    for (const Check& check : checks()) {
        if (applies(check, cuit) && !check.passes(*this))
            return Refusal{QString::fromUtf8(check.message), QString::fromLatin1(check.field)};
    }
    return std::nullopt;
}

// Both message and field must match a table row; any other pair falls back to MuestroError.
TypedResponsible::Box TypedResponsible::boxFor(const Refusal& refusal) {
    for (const Check& check : checks()) {
        if (refusal.message == QString::fromUtf8(check.message) &&
            refusal.field == QLatin1String(check.field))
            return check.box;
    }
    return Box::MuestroError;
}

// The accepted CUIT, or the typed number, as the number box holds it when the checks have passed.
QString TypedResponsible::document() const {
    return takesCuit(documentType) ? digitsOf(cuit) : typedNumber(*this);
}

StoredResponsible TypedResponsible::stored() const {
    // toULongLong drops leading zeros, so "00012345" is stored as "12345", and text that does not
    // parse becomes "0". The name is cut to 30 characters before being upper-cased.
    return {codeOf(documentType), QString::number(document().toULongLong()), name.left(kNameLength).toUpper(),
            codeOf(position)};
}

SummaryData TypedResponsible::forSummary(const GenerationFigures& figures) const {
    SummaryData summary;
    // Items of neither dispatches nor deposits are found by subtraction: 10 items, 3 of dispatches
    // and 2 of deposits, give 5.
    summary.nCant1 = double(figures.items - figures.dispatchItems - figures.serviceItems);
    summary.nCant2 = double(figures.dispatchItems);
    summary.nCant3 = double(figures.serviceItems);
    summary.locations = double(figures.locations);
    summary.nIVA1 = figures.benefit;
    summary.nIVA2 = figures.quotaWithoutBenefit;
    summary.nIVA3 = figures.quotaWithBenefit;
    // A CUIT is shown dashed, built from its digits; other types show the number box's text as
    // typed, untrimmed.
    summary.cCuitResp = takesCuit(documentType) ? dashedCuit(document().toDouble()) : number;
    summary.cApynResp = name.left(kNameLength).toUpper();
    // The description starts at the fourth character, so "01-TITULAR" shows as "TITULAR".
    summary.cCargoResp = descriptionOf(position);
    summary.cTipoDoc = descriptionOf(documentType);
    return summary;
}
