#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The amortization values of an item and the rules that tie rate, useful life and years together. Rates are
// percentages (20 means 20 %). Pure functions: typed entry, its recomputation and the import all use them.
namespace Amortization {

// The investment type that types its years freely and checks them against the rate with a tolerance.
inline const QString FreeInvestmentType = QStringLiteral("B");
bool isFreeType(const QString& tipoInversion);

// Annual quota: net amount × rate / 100.
double cuota(double neto, double tasa);

// The share of a deduction that the benefit's formula counts as tax: 0.35.
inline constexpr double TaxFactor = 0.35;

// Benefit requested: (rate with benefit − rate without benefit) × net amount × TaxFactor × years / 100.
double beneficio(double tasaSin, double tasaCon, double neto, double anios);

// The value in hundredths (20.5 gives 2050) when it has at most two decimals; nothing when it has more.
std::optional<qint64> exactHundredths(double valor);

// A typed rate outside 0 to 100 once rounded to a whole number, halves to the even number (100.5 passes).
bool rateOutOfRange(double tasa);

// The years of accelerated amortization a standard investment type takes for a rate with benefit, given in
// hundredths: 2000 gives 5, 2500 gives 4, 3333 gives 3; any other rate gives nothing.
std::optional<int> yearsForRate(qint64 tasaConCentesimos);

// The rate with benefit of a standard investment type is 20, 25 or 33.33 (hundredths 2000, 2500, 3333).
bool isFixedBenefitRate(qint64 tasaConCentesimos);

// Life × rate is exactly 100 % (both in hundredths: 8 years is 800, 12.5 % is 1250). A life of 3 years never
// passes: 3 × 33.33 is 99.99.
bool lifeTimesRateIsHundred(qint64 vidaCentesimos, qint64 tasaCentesimos);

// Years × rate lies within 99.90 % and 100.10 % (both in hundredths), so that 3 years at 33.33 % pass.
bool yearsTimesRateNearHundred(qint64 aniosCentesimos, qint64 tasaCentesimos);

}  // namespace Amortization
