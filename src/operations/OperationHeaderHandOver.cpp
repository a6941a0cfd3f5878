/*
 * Builds what the item screen receives for a selected header: its type, number, CUIT text and
 * total, both as text and as a number. The kind decides how the number and the CUIT are read.
 */
#include "operations/OperationHeaderHandOver.h"

#include "operations/AmortizationText.h"
#include "operations/OperationHeader.h"

OperationHeaderHandOver OperationHeaderHandOver::of(OperationKind kind, const OperationHeader& header,
                                                    const OperationHeaderContext& context) {
    OperationHeaderHandOver handOver;
    handOver.kind = kind;
    handOver.header = header;
    handOver.pTdd = header.TipoComprobante;
    handOver.pNdd = header.NroComprobante;
    handOver.pCuit = QString::number(qint64(header.CuitEmisor));
    handOver.total = header.ImpNetototal;
    handOver.pTNG = AmortizationText::twoDecimalText(header.ImpNetototal, context.decimalSeparator);
    if (kind == OperationKind::Vouchers)
        handOver.pNdd = header.PuntoVenta + header.NroComprobante;
    if (kind == OperationKind::Deposits)
        handOver.pCuit = QString::number(qint64(context.cuitInformante()));
    return handOver;
}
