#pragma once

#include <QChar>
#include <QString>

// The nine rules that accept the amortization figures of a typed item, the same for the three kinds of
// operation. The first failing rule gives its message and the field to focus; nothing else is decided here.
namespace AmortizationChain {

// The figures as typed. Empty amounts and rates are "0" by the time the chain runs (the caller fills them).
struct Entry {
    QString neto;
    QString tasaSin;
    QString tasaCon;
    QString vida;
    QString anios;
};

struct Rules {
    bool tipoLibre = false;    // investment type "B": free years, checked against the rate
    double totalCabecera = 0;  // the operation's net taxed total, with its sign
    QChar separadorDecimal = QLatin1Char('.');
};

struct Result {
    QString message;  // empty when every rule passed
    QString field;    // the field to focus on a refusal
    // The accepted figures and the values worked out from them (quotas and benefit at full precision).
    double neto = 0;
    double tasaSin = 0;
    double tasaCon = 0;
    double vida = 0;
    double anios = 0;
    double cuotaSin = 0;
    double cuotaCon = 0;
    double beneficio = 0;

    bool accepted() const { return message.isEmpty(); }
};

Result run(const Entry& entry, const Rules& rules);

}  // namespace AmortizationChain
