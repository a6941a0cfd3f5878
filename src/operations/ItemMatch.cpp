#include "operations/ItemMatch.h"

#include <QStringList>

namespace {

struct Rule {
    const char* headers;  // %1 the header's alias
    const char* match;    // beyond the application, type and number; %1 header, %2 item
};

// A header whose type is missing falls to the voucher rule, which no item can meet, as before.
constexpr Rule kRules[] = {
    {"%1.TipoComprobante IS NOT '66' AND %1.TipoComprobante IS NOT '67'",
     " AND %2.CuitEmisor = %1.CuitEmisor AND %2.PuntoVenta = %1.PuntoVenta"},
    {"%1.TipoComprobante = '66'", " AND %2.CuitEmisor = %1.CuitEmisor"},
    {"%1.TipoComprobante = '67'", ""},
};

}  // namespace

QString ItemMatch::eachRule(const QString& select, const QString& headerAlias, const QString& itemAlias) {
    const QString common = QStringLiteral(
        "%2.CUIT = %1.CUIT AND %2.NroExpediente = %1.NroExpediente AND %2.RgMEP = %1.RgMEP AND "
        "%2.TipoComprobante = %1.TipoComprobante AND %2.NroComprobante = %1.NroComprobante");
    QStringList statements;
    for (const Rule& rule : kRules) {
        QString statement = select;
        statement.replace(
            QStringLiteral("{headers}"),
            QLatin1Char('(') + QString::fromLatin1(rule.headers).arg(headerAlias) + QLatin1Char(')'));
        statement.replace(QStringLiteral("{match}"),
                          (common + QString::fromLatin1(rule.match)).arg(headerAlias, itemAlias));
        statements << statement;
    }
    return statements.join(QStringLiteral(" UNION ALL "));
}
