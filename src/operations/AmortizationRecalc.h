#pragma once

#include <QChar>
#include <QString>

// What the item screens show while the amortization figures are typed: the quotas and the benefit follow the
// net amount, the rates and the years as each is changed or left, and a standard investment type takes its
// years from the rate with benefit. Pure: texts in, texts out.
namespace AmortizationRecalc {

// The amortization fields as the screen shows them.
struct Fields {
    QString neto;
    QString tasaSin;
    QString cuotaSin;
    QString tasaCon;
    QString cuotaCon;
    QString vida;
    QString anios;
    QString beneficio;
};

struct Options {
    QChar separadorDecimal = QLatin1Char('.');
    bool tipoLibre = false;  // investment type "B": the years are typed, never set from the rate
    // Dispatches show the benefit with two decimals after the years change; the other kinds unrounded.
    bool beneficioRedondeadoPorAnios = false;
};

enum class Rate { Without, With };

// Leaving a rate may refuse it ("% Inválido.", nothing else changes) or point at the missing net amount
// (the other values are still worked out).
struct RateLeft {
    Fields fields;
    QString message;  // empty when nothing is to be shown
    QString field;    // where the focus goes with the message
};

Fields netChanged(Fields fields, const Options& options);
Fields netLeft(Fields fields, const Options& options);
RateLeft rateLeft(Fields fields, Rate which, const Options& options);
Fields yearsChanged(Fields fields, const Options& options);

}  // namespace AmortizationRecalc
