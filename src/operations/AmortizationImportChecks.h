#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The amortization checks of an imported item record, shared by the voucher, dispatch and deposit imports:
// every failing test gives one finding, in order, and the quotas and benefit are worked out for staging.
// The kinds differ only in the options below.
namespace AmortizationImportChecks {

// The record's fields as cut from the line: rates in hundredths of a percent (five digits), life and years
// in whole years. A field is numeric when it holds digits only.
struct Fields {
    QString tasaSin;
    QString tasaCon;
    QString vida;
    QString anios;
    qint64 netoCentavos = 0;  // the item amount in cents, already checked by the caller
};

struct Options {
    bool tipoLibre = false;  // investment type "B"
    // Dispatches and deposits: a numeric life above 0 is valid when the rate without benefit is not.
    bool lifeValidWithoutRate = false;
    // Dispatches: when the life is not valid, the years are checked against the rate with benefit instead.
    bool yearsAgainstRateWithoutLife = false;
    QString yearsNotNumericMessage = QStringLiteral("Los Años de amort. con beneficio no es numérico");

    static Options vouchers(bool tipoLibre);
    static Options dispatches(bool tipoLibre);
    static Options deposits(bool tipoLibre);
};

struct Result {
    QStringList findings;  // in the order of the checks; empty when the record passed
    bool tasaSinValida = false;
    bool tasaConValida = false;
    bool vidaValida = false;
    bool aniosValidos = false;
    // Currency units rounded to cents ("#0.00"); 0 when the rate failed its checks.
    double cuotaSin = 0;
    double cuotaCon = 0;
    // The benefit in cents ("#0" of the formula on the field values). The caller stages 0 once its run has a
    // finding.
    qint64 beneficioCentavos = 0;
};

Result check(const Fields& fields, const Options& options);

}  // namespace AmortizationImportChecks
