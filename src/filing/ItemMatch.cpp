#include "filing/ItemMatch.h"

#include <QStringList>

ItemMatch ItemMatch::of(const QVariant& tipoComprobante, const QVariant& puntoVenta,
                        const QVariant& nroComprobante, const QVariant& cuitEmisor, int firstParameter,
                        const QString& alias) {
    const QString tipo = tipoComprobante.toString().trimmed();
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
