/*
 * Checks the amortization fields of an imported record and works out its quotas and benefit. check
 * parses the four digit-only fields once, then runs the rate-without, rate-with, life and years
 * checks. Each check appends findings and sets a validity flag in the shared Result that later
 * checks read, so their order matters. Every check runs and every finding is kept. The benefit
 * follows, then the years-against-rate check. Rates stay in hundredths of a percent throughout,
 * while life and years are whole years.
 */
#include "operations/AmortizationImportChecks.h"

#include "operations/Amortization.h"
#include "operations/AmortizationText.h"
#include "shell/TextRules.h"

#include <cmath>
#include <optional>

namespace AmortizationImportChecks {
namespace {

const QString kMessageYearsByRate = QStringLiteral(
    "Los años de amortización con beneficio por el % de Amortizacion con beneficio solicitado debe ser 100.");

// Digits only, read as a whole number; digit by digit while that is exact.
std::optional<double> numeric(const QString& text) {
    if (!SoloDigitos(text))
        return std::nullopt;
    if (text.size() > 15)
        return text.toDouble();
    double value = 0;
    for (const QChar c : text)
        value = value * 10 + double(c.unicode() - u'0');
    return value;
}

// The quota of a rate in hundredths on an amount in cents, in currency units rounded to cents.
double quota(double tasaCentesimos, qint64 netoCentavos) {
    // Rate 2000 (20 %) on 100000 cents gives 20 × 1000 / 100 = 200.00.
    return AmortizationText::roundedTo(tasaCentesimos / 100.0 * (double(netoCentavos) / 100.0) / 100.0, 2);
}

qint64 hundredths(double years) {
    return std::llround(years * 100.0);
}

struct Values {
    std::optional<double> tasaSin;
    std::optional<double> tasaCon;
    std::optional<double> vida;
    std::optional<double> anios;
};

void rateWithoutBenefit(const Values& v, const Fields& f, Result& r) {
    // The tests are exclusive, so this field gives at most one finding, and 10000 (100 %) itself
    // passes.
    if (!v.tasaSin)
        r.findings << QStringLiteral("El % de Amortizacion sin beneficio solicitado no es numérico");
    else if (*v.tasaSin == 0)
        r.findings << QStringLiteral("El % de Amortizacion sin beneficio solicitado es 0(Cero)");
    else if (*v.tasaSin > 10000)
        r.findings << QStringLiteral("El % de Amortizacion sin beneficio solicitado es mayor a 100 %");
    else
        r.tasaSinValida = true;
    if (r.tasaSinValida)
        r.cuotaSin = quota(*v.tasaSin, f.netoCentavos);
}

void rateWithBenefit(const Values& v, const Fields& f, const Options& o, Result& r) {
    if (!v.tasaCon) {
        r.findings << QStringLiteral("El % de Amortizacion con beneficio solicitado no es numérico");
        return;
    }
    if (*v.tasaCon == 0) {
        r.findings << QStringLiteral("El % de Amortizacion con beneficio solicitado es 0(Cero)");
        return;
    }
    // This finding neither stops the function nor clears tasaConValida. A standard type with 3000
    // is reported yet stays valid when it is above the rate without benefit.
    if (!o.tipoLibre && !Amortization::isFixedBenefitRate(qint64(*v.tasaCon)))
        r.findings << QStringLiteral(
            "El % de Amortizacion con beneficio solicitado debe ser 20%, 25% o 33,33%");
    if (r.tasaSinValida && !(*v.tasaCon > *v.tasaSin))
        r.findings << QStringLiteral(
            "El % de Amortizacion con beneficio debe ser mayor al % de Amortizacion sin beneficio.");
    // An invalid rate without benefit leaves this false too, without a second finding from this
    // function.
    r.tasaConValida = r.tasaSinValida && *v.tasaCon > *v.tasaSin;
    if (r.tasaConValida)
        r.cuotaCon = quota(*v.tasaCon, f.netoCentavos);
}

void usefulLife(const Values& v, const Options& o, Result& r) {
    if (!v.vida) {
        r.findings << QStringLiteral("La Vida útil del bien en años no es numérico");
        return;
    }
    if (*v.vida == 0) {
        r.findings << QStringLiteral("La Vida útil del bien en años es 0(Cero)");
        return;
    }
    // Without a valid rate without benefit the product cannot be tested. Vouchers then leave the
    // life invalid, while dispatches and deposits accept it.
    if (!r.tasaSinValida) {
        r.vidaValida = o.lifeValidWithoutRate;
        return;
    }
    // Years become hundredths while the rate already is in hundredths: 5 years at 2000 gives 500 ×
    // 2000 = 1,000,000.
    r.vidaValida = Amortization::lifeTimesRateIsHundred(hundredths(*v.vida), qint64(*v.tasaSin));
    if (!r.vidaValida)
        r.findings << QStringLiteral(
            "La vida útil del bien en años por el % de Amortizacion sin beneficio solicitado debe ser 100.");
}

void years(const Values& v, const Options& o, Result& r) {
    if (!v.anios) {
        r.findings << o.yearsNotNumericMessage;
        return;
    }
    const double anios = *v.anios;
    if (!o.tipoLibre && (anios < 3 || anios > 5))
        r.findings << QStringLiteral("Los años de amortización con beneficio deben ser 3, 4 o 5");
    // Years are compared with the life only when the life is valid. Otherwise dispatches test
    // years × rate with benefit, which needs that rate only to be numeric, even if it failed its
    // own checks.
    if (r.vidaValida) {
        if (anios > *v.vida)
            r.findings << QStringLiteral(
                "Los Años de amort. con beneficio no pueden ser mayores a La Vida útil del bien");
        else
            r.aniosValidos = true;
    } else if (o.yearsAgainstRateWithoutLife && v.tasaCon &&
               !Amortization::yearsTimesRateNearHundred(hundredths(anios), qint64(*v.tasaCon))) {
        r.findings << kMessageYearsByRate;
    }
}

// The rate with benefit and the years agree: fixed years per rate for the standard types, years × rate near
// 100 % for type "B".
void yearsAgainstRate(const Values& v, const Options& o, Result& r) {
    // aniosValidos needs a valid life, and years() reports years × rate only without one, so that
    // finding never appears twice.
    if (!r.tasaConValida || !r.aniosValidos)
        return;
    const qint64 tasa = qint64(*v.tasaCon);
    const double anios = *v.anios;
    if (o.tipoLibre) {
        if (!Amortization::yearsTimesRateNearHundred(hundredths(anios), tasa))
            r.findings << kMessageYearsByRate;
        return;
    }
    // A standard rate other than these three matches no test here, and rateWithBenefit has already
    // reported it.
    if (tasa == 2000 && anios != 5)
        r.findings << QStringLiteral("Los Años de amortización con beneficio debe ser 5 (cinco)");
    if (tasa == 2500 && anios != 4)
        r.findings << QStringLiteral("Los Años de amortización con beneficio debe ser 4 (cuatro)");
    if (tasa == 3333 && anios != 3)
        r.findings << QStringLiteral("Los Años de amortización con beneficio debe ser 3 (tres)");
}

}  // namespace

Options Options::vouchers(bool tipoLibre) {
    Options options;
    options.tipoLibre = tipoLibre;
    return options;
}

Options Options::dispatches(bool tipoLibre) {
    Options options = vouchers(tipoLibre);
    options.lifeValidWithoutRate = true;
    options.yearsAgainstRateWithoutLife = true;
    return options;
}

Options Options::deposits(bool tipoLibre) {
    Options options = vouchers(tipoLibre);
    options.lifeValidWithoutRate = true;
    options.yearsNotNumericMessage = QStringLiteral("La Años de amort. con beneficio no es numérico");
    return options;
}

Result check(const Fields& fields, const Options& options) {
    const Values values{numeric(fields.tasaSin), numeric(fields.tasaCon), numeric(fields.vida),
                        numeric(fields.anios)};
    Result result;
    rateWithoutBenefit(values, fields, result);
    rateWithBenefit(values, fields, options, result);
    usefulLife(values, options, result);
    years(values, options, result);
    // The benefit from the field values, whatever the checks said: hundredths of a percent to percent, cents
    // to currency units, and the result back to cents.
    const double benefit =
        Amortization::beneficio(values.tasaSin.value_or(0) / 100.0, values.tasaCon.value_or(0) / 100.0,
                                double(fields.netoCentavos) / 100.0, values.anios.value_or(0)) *
        100.0;
    // Rates 2000 and 2500 on 100000 cents over 4 years give 5 × 1000 × 0.35 × 4 / 100 = 70.00,
    // stored as 7000 cents.
    result.beneficioCentavos = qint64(AmortizationText::roundedTo(benefit, 0));
    yearsAgainstRate(values, options, result);
    return result;
}

}  // namespace AmortizationImportChecks
