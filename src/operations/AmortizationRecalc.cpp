#include "operations/AmortizationRecalc.h"

#include "operations/Amortization.h"
#include "operations/AmortizationText.h"
#include "operations/OperationItem.h"

#include <optional>

namespace AmortizationRecalc {
namespace {

namespace F = OperationItemFields;
using AmortizationText::twoDecimalText;
using AmortizationText::unroundedText;

enum class Shown { TwoDecimals, Unrounded };

std::optional<double> number(const QString& text, const Options& options) {
    return AmortizationText::valueOf(text, options.separadorDecimal);
}

// Filled in: not blank and a number.
bool filled(const QString& text, const Options& options) {
    return number(text, options).has_value();
}

// A rate that is typed but is not a number counts as 0, as an empty one does in the formulas.
double rateValue(const QString& text, const Options& options) {
    return number(text, options).value_or(0.0);
}

QString shown(double value, Shown how, const Options& options) {
    return how == Shown::TwoDecimals ? twoDecimalText(value, options.separadorDecimal)
                                     : unroundedText(value, options.separadorDecimal);
}

// The benefit when the rates, the net amount and the years are all filled in; "0" otherwise.
void benefit(Fields& f, Shown how, const Options& options) {
    if (!filled(f.tasaSin, options) || !filled(f.tasaCon, options) || !filled(f.neto, options) ||
        !filled(f.anios, options)) {
        f.beneficio = QStringLiteral("0");
        return;
    }
    const double value = Amortization::beneficio(rateValue(f.tasaSin, options), rateValue(f.tasaCon, options),
                                                 *number(f.neto, options), *number(f.anios, options));
    f.beneficio = shown(value, how, options);
}

// Each quota follows the net amount, shown with two decimals as it is stored; a quota whose rate is empty
// is 0.
void quotasFromNet(Fields& f, const Options& options) {
    const auto neto = number(f.neto, options);
    if (!neto)
        return;
    auto quota = [&](const QString& rate) {
        const double value =
            AmortizationText::isFilled(rate) ? Amortization::cuota(*neto, rateValue(rate, options)) : 0.0;
        return twoDecimalText(value, options.separadorDecimal);
    };
    f.cuotaSin = quota(f.tasaSin);
    f.cuotaCon = quota(f.tasaCon);
}

// A standard type's years follow the rate with benefit: 20, 25 and 33.33 give 5, 4 and 3; an empty rate
// gives 0; any other rate leaves the years alone.
void yearsFromRate(Fields& f, const Options& options) {
    if (options.tipoLibre)
        return;
    if (!AmortizationText::isFilled(f.tasaCon)) {
        f.anios = QStringLiteral("0");
        return;
    }
    const auto centesimos = Amortization::exactHundredths(rateValue(f.tasaCon, options));
    const auto anios = centesimos ? Amortization::yearsForRate(*centesimos) : std::nullopt;
    if (anios)
        f.anios = QString::number(*anios);
}

}  // namespace

Fields netChanged(Fields f, const Options& options) {
    quotasFromNet(f, options);
    benefit(f, Shown::TwoDecimals, options);
    return f;
}

Fields netLeft(Fields f, const Options& options) {
    quotasFromNet(f, options);
    benefit(f, Shown::TwoDecimals, options);
    f.neto = twoDecimalText(number(f.neto, options).value_or(0.0), options.separadorDecimal);
    return f;
}

RateLeft rateLeft(Fields f, Rate which, const Options& options) {
    QString& rate = which == Rate::Without ? f.tasaSin : f.tasaCon;
    const char* rateField = which == Rate::Without ? F::TasaSin : F::TasaCon;
    if (Amortization::rateOutOfRange(rateValue(rate, options)))
        return {f, QStringLiteral("% Inválido."), QString::fromLatin1(rateField)};

    yearsFromRate(f, options);
    rate = twoDecimalText(rateValue(rate, options), options.separadorDecimal);
    quotasFromNet(f, options);
    benefit(f, Shown::TwoDecimals, options);
    if (!AmortizationText::isFilled(f.neto))
        return {f, QStringLiteral("Debe ingresar el Importe neto gravado sin IVA."),
                QString::fromLatin1(F::Neto)};
    return {f, QString(), QString()};
}

Fields yearsChanged(Fields f, const Options& options) {
    benefit(f, options.beneficioRedondeadoPorAnios ? Shown::TwoDecimals : Shown::Unrounded, options);
    return f;
}

}  // namespace AmortizationRecalc
