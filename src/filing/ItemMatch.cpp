/*
 * Gives the matching rule as SQL text, with %1 as the header alias and %2 as the item alias:
 * join("c", "d") yields "d.CUIT = c.CUIT AND ...".
 */
#include "filing/ItemMatch.h"

QString ItemMatch::join(const QString& headerAlias, const QString& itemAlias) {
    return QStringLiteral(
               "%2.CUIT = %1.CUIT AND %2.NroExpediente = %1.NroExpediente AND %2.RgMEP = %1.RgMEP AND "
               "%2.TipoComprobante = %1.TipoComprobante AND %2.NroComprobante = %1.NroComprobante AND "
               "(%1.TipoComprobante = '67' OR %2.CuitEmisor = %1.CuitEmisor) AND "
               "(%1.TipoComprobante IN ('66', '67') OR %2.PuntoVenta = %1.PuntoVenta)")
        .arg(headerAlias, itemAlias);
}
