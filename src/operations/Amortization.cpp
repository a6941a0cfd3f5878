#include "operations/Amortization.h"

#include <cmath>

namespace Amortization {
namespace {

// 100 % as the product of two values in hundredths.
constexpr qint64 kCienPorCien = 1000000;
constexpr qint64 kToleranciaPorCien = 1000;  // 0.10 % either way

}  // namespace

bool isFreeType(const QString& tipoInversion) {
    return tipoInversion.trimmed() == FreeInvestmentType;
}

double cuota(double neto, double tasa) {
    return neto * tasa / 100.0;
}

double beneficio(double tasaSin, double tasaCon, double neto, double anios) {
    return (tasaCon - tasaSin) * neto * TaxFactor * anios / 100.0;
}

std::optional<qint64> exactHundredths(double valor) {
    const double scaled = valor * 100.0;
    const double whole = std::round(scaled);
    // Typed two-decimal values land within a rounding error of a whole number of hundredths.
    if (std::fabs(scaled - whole) > 1e-6 * std::max(1.0, std::fabs(scaled)))
        return std::nullopt;
    return qint64(whole);
}

bool rateOutOfRange(double tasa) {
    const double entera = std::nearbyint(tasa);  // the default rounding mode sends halves to even
    return entera > 100.0 || entera < 0.0;
}

std::optional<int> yearsForRate(qint64 tasaConCentesimos) {
    switch (tasaConCentesimos) {
        case 2000:
            return 5;
        case 2500:
            return 4;
        case 3333:
            return 3;
        default:
            return std::nullopt;
    }
}

bool isFixedBenefitRate(qint64 tasaConCentesimos) {
    return yearsForRate(tasaConCentesimos).has_value();
}

bool lifeTimesRateIsHundred(qint64 vidaCentesimos, qint64 tasaCentesimos) {
    // Bounded first so that the product cannot overflow: a factor larger than the product cannot give it.
    if (vidaCentesimos <= 0 || tasaCentesimos <= 0 || vidaCentesimos > kCienPorCien ||
        tasaCentesimos > kCienPorCien)
        return false;
    return vidaCentesimos * tasaCentesimos == kCienPorCien;
}

bool yearsTimesRateNearHundred(qint64 aniosCentesimos, qint64 tasaCentesimos) {
    constexpr qint64 maximo = kCienPorCien + kToleranciaPorCien;
    if (aniosCentesimos <= 0 || tasaCentesimos <= 0 || aniosCentesimos > maximo || tasaCentesimos > maximo)
        return false;
    const qint64 producto = aniosCentesimos * tasaCentesimos;
    return producto >= kCienPorCien - kToleranciaPorCien && producto <= maximo;
}

}  // namespace Amortization
