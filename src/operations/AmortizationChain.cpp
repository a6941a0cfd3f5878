/*
 * Accepts or refuses the typed amortization figures of an item, one rule at a time in a fixed
 * order, and works out the quotas and the benefit from what passes. run walks a static list of
 * steps. Each step parses its field with the rules' decimal separator and stores accepted values
 * in the shared Result, or records a message and field through refuse and stops the walk. Later
 * steps read values that earlier ones stored, so the order of the list matters.
 */
#include "operations/AmortizationChain.h"

#include "operations/Amortization.h"
#include "operations/AmortizationText.h"
#include "operations/OperationItem.h"

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace AmortizationChain {
namespace {

namespace F = OperationItemFields;

using Step = std::function<bool(Result&, const Entry&, const Rules&)>;

// Records the refusal and stops the chain.
bool refuse(Result& result, const QString& message, const char* field) {
    // Returning false lets a step end with return refuse(...). The Result keeps whatever earlier
    // steps already stored, and the message makes accepted() false.
    result.message = message;
    result.field = QString::fromLatin1(field);
    return false;
}

std::optional<double> number(const QString& text, const Rules& rules) {
    return AmortizationText::valueOf(text, rules.separadorDecimal);
}

bool netAmount(Result& o, const Entry& e, const Rules& r) {
    const auto neto = number(e.neto, r);
    if (!neto)
        return refuse(o, QStringLiteral("Debe ingresar el Importe Neto Gravado de Iva."), F::Neto);
    if (*neto == 0)
        return refuse(o, QStringLiteral("El Importe Neto Gravado de Iva debe ser mayor a 0(Cero)."), F::Neto);
    // Magnitudes are compared, so with a total of -500 a net of 300 or -300 passes and 600 is
    // refused.
    const double total = std::fabs(r.totalCabecera);
    if (std::fabs(*neto) > total)
        return refuse(
            o,
            QStringLiteral("El Importe Neto Gravado de Iva no debe ser mayor al Importe Neto Gravado "
                           "Total de $ ") +
                AmortizationText::plainText(total, r.separadorDecimal),
            F::Neto);
    o.neto = *neto;
    return true;
}

bool rateWithoutBenefit(Result& o, const Entry& e, const Rules& r) {
    const auto tasa = number(e.tasaSin, r);
    if (!tasa)
        return refuse(o, QStringLiteral("Debe ingresar el % de Amortizacion sin beneficio solicitado."),
                      F::TasaSin);
    if (*tasa > 100)
        return refuse(o, QStringLiteral("El % de Amortizacion sin beneficio solicitado es mayor a 100 %"),
                      F::TasaSin);
    if (*tasa == 0)
        return refuse(o,
                      QStringLiteral("El % de Amortizacion sin beneficio solicitado no puede ser cero (0)"),
                      F::TasaSin);
    o.tasaSin = *tasa;
    // Uses the net amount stored by netAmount: 1000 at 20 gives a quota of 200.
    o.cuotaSin = Amortization::cuota(o.neto, o.tasaSin);
    return true;
}

bool rateWithBenefit(Result& o, const Entry& e, const Rules& r) {
    const auto tasa = number(e.tasaCon, r);
    if (!tasa)
        return refuse(o, QStringLiteral("Debe ingresar el % de Amortizacion con beneficio solicitado."),
                      F::TasaCon);
    if (!r.tipoLibre) {
        // A standard type needs exactly 20, 25 or 33.33. A value like 33.333 has no exact
        // hundredths and is refused before the list is checked.
        const auto centesimos = Amortization::exactHundredths(*tasa);
        if (!centesimos || !Amortization::isFixedBenefitRate(*centesimos))
            return refuse(
                o, QStringLiteral("El % de Amortizacion con beneficio solicitado debe ser 20%, 25% o 33,33%"),
                F::TasaCon);
    }
    // Equal rates are refused: the rate with benefit must be strictly above the stored rate
    // without benefit.
    if (!(*tasa > o.tasaSin))
        return refuse(
            o,
            QStringLiteral("El % de Amortizacion con beneficio debe ser mayor al % de Amortizacion sin "
                           "beneficio."),
            F::TasaCon);
    o.tasaCon = *tasa;
    o.cuotaCon = Amortization::cuota(o.neto, o.tasaCon);
    return true;
}

bool usefulLife(Result& o, const Entry& e, const Rules& r) {
    const auto vida = number(e.vida, r);
    if (!vida)
        return refuse(o, QStringLiteral("Debe ingresar la vida útil del bien en años."), F::Vida);
    if (*vida == 0)
        return refuse(o, QStringLiteral("La vida útil del bien en años debe ser mayor a 0(Cero)."), F::Vida);
    // Exact on the two-decimal values, compared in whole hundredths so that no floating error decides.
    const auto vidaCentesimos = Amortization::exactHundredths(*vida);
    const auto tasaCentesimos = Amortization::exactHundredths(o.tasaSin);
    // 5 years at 20 % gives 500 × 2000 = 1,000,000 and passes. A life such as 6.667 has no exact
    // hundredths and is refused.
    if (!vidaCentesimos || !tasaCentesimos ||
        !Amortization::lifeTimesRateIsHundred(*vidaCentesimos, *tasaCentesimos))
        return refuse(o,
                      QStringLiteral("La vida útil del bien en años por el % de Amortizacion sin beneficio "
                                     "solicitado debe ser 100."),
                      F::Vida);
    o.vida = *vida;
    return true;
}

bool years(Result& o, const Entry& e, const Rules& r) {
    const auto anios = number(e.anios, r);
    if (!anios)
        return refuse(o, QStringLiteral("Debe ingresar los años de amortización con beneficio."), F::Anios);
    if (*anios == 0)
        return refuse(o,
                      QStringLiteral("Los años de amortización con beneficio deben ser mayores a 0(Cero)."),
                      F::Anios);
    // Only the range is checked, so 3.5 years passes here on a standard type. Type B years are
    // tied to the rate later, in yearsByRateOfFreeType.
    if (!r.tipoLibre && (*anios < 3 || *anios > 5))
        return refuse(o, QStringLiteral("Los años de amortización con beneficio deben ser 3, 4 o 5"),
                      F::Anios);
    o.anios = *anios;
    return true;
}

bool yearsWithinLife(Result& o, const Entry&, const Rules&) {
    // Years equal to the life pass, and the refusal focuses the life field.
    if (o.anios > o.vida)
        return refuse(
            o,
            QStringLiteral(
                "Los años de amortización con beneficio deben ser menores a la vida útil del bien."),
            F::Vida);
    return true;
}

bool yearsByRateOfFreeType(Result& o, const Entry&, const Rules& r) {
    if (!r.tipoLibre)
        return true;
    // Rounded to hundredths rather than required to be exact, then checked against a band. 3 years
    // at 33.33 gives 300 × 3333 = 999,900, inside 999,000 to 1,001,000, so it passes.
    const qint64 aniosCentesimos = std::llround(o.anios * 100.0);
    const qint64 tasaCentesimos = std::llround(o.tasaCon * 100.0);
    if (!Amortization::yearsTimesRateNearHundred(aniosCentesimos, tasaCentesimos))
        return refuse(o,
                      QStringLiteral("Los años de amortización con beneficio por el % de Amortizacion con "
                                     "beneficio solicitado debe ser 100."),
                      F::TasaCon);
    return true;
}

const std::vector<Step>& steps() {
    static const std::vector<Step> chain = {
        netAmount, rateWithoutBenefit, rateWithBenefit,       usefulLife,
        years,     yearsWithinLife,    yearsByRateOfFreeType,
    };
    return chain;
}

}  // namespace

Result run(const Entry& entry, const Rules& rules) {
    Result result;
    for (const Step& step : steps()) {
        if (!step(result, entry, rules))
            return result;
    }
    // Reached only when every step passed, so a refused Result keeps beneficio at 0.
    result.beneficio = Amortization::beneficio(result.tasaSin, result.tasaCon, result.neto, result.anios);
    return result;
}

}  // namespace AmortizationChain
