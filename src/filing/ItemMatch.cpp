#include "filing/ItemMatch.h"

#include <QStringList>

ItemMatch ItemMatch::of(const QVariant& tipoComprobante, const QVariant& puntoVenta,
                        const QVariant& nroComprobante, const QVariant& cuitEmisor, int firstParameter,
                        const QString& alias) {
    const QString tipo = tipoComprobante.toString();
    QStringList columns = {QStringLiteral("TipoComprobante")};
    ItemMatch match;
    match.values << tipoComprobante;
    if (tipo != QLatin1String("66") && tipo != QLatin1String("67")) {
        columns << QStringLiteral("PuntoVenta");
        match.values << puntoVenta;
    }
    columns << QStringLiteral("NroComprobante");
    match.values << nroComprobante;
    if (tipo != QLatin1String("67")) {
        columns << QStringLiteral("CuitEmisor");
        match.values << cuitEmisor;
    }
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QStringList parts;
    for (qsizetype i = 0; i < columns.size(); ++i)
        parts << QStringLiteral("%1%2 = ?%3").arg(prefix, columns.at(i)).arg(firstParameter + i);
    match.condition = parts.join(QStringLiteral(" AND "));
    return match;
}

QString ItemMatch::join(const QString& headerAlias, const QString& itemAlias) {
    return QStringLiteral(
               "%2.CUIT = %1.CUIT AND %2.NroExpediente = %1.NroExpediente AND %2.RgMEP = %1.RgMEP AND "
               "%2.TipoComprobante = %1.TipoComprobante AND %2.NroComprobante = %1.NroComprobante AND "
               "(%1.TipoComprobante = '67' OR %2.CuitEmisor = %1.CuitEmisor) AND "
               "(%1.TipoComprobante IN ('66', '67') OR %2.PuntoVenta = %1.PuntoVenta)")
        .arg(headerAlias, itemAlias);
}
