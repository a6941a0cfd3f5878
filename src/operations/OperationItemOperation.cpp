/*
 * Describes the operation whose items are listed, starting from the texts the header screen hands
 * over. From it come the SQL condition, the bound values and the screen texts used by the service
 * and the list. open fixes the kind from the voucher type and parses the header total. Only
 * vouchers also consult the voucher-type table to get the sign nCoef, and a failed read or a
 * missing type stops the opening with a message. pNdd is split into point of sale and number for
 * vouchers and kept whole otherwise, so condition and values keep in step: four parameters for
 * vouchers, two for the other kinds.
 */
#include "operations/OperationItemOperation.h"

#include "operations/AmortizationText.h"
#include "shell/TextRules.h"
#include "startup/StartupRules.h"
#include "storage/ReferenceData.h"

namespace {

// Ends every refusal or failure text of the opening, so the user knows nothing was changed.
QString noOpeningSentence() {
    return QStringLiteral(" No se abrió el detalle de la operación y no se modificó ningún dato.");
}

}  // namespace

Outcome<OperationItemOperation> OperationItemOperation::open(const QString& pTdd, const QString& pNdd,
                                                             const QString& pCuit, const QString& pTNG,
                                                             const ReferenceData& reference,
                                                             QChar separadorDecimal) {
    OperationItemOperation operation;
    operation.kind = OperationItemKinds::fromTipo(pTdd);
    operation.pTdd = pTdd;
    operation.pNdd = pNdd;
    operation.pCuit = pCuit;
    // A total text that cannot be read becomes 0 rather than stopping the opening.
    operation.totalCabecera = AmortizationText::valueOf(pTNG, separadorDecimal).value_or(0.0);
    if (operation.kind == OperationItemKind::Voucher) {
        // Without its type the sign of the voucher's amounts is unknown: refuse to open rather than guess.
        const Outcome<ReferenceData::Voucher> voucher = reference.BuscoComprobante(pTdd);
        if (!voucher.ok()) {
            // A failed read keeps its other failure data and only its text is replaced. An outcome
            // that is neither ok nor a failure starts from a default Failure.
            Failure failure = voucher.failed() ? voucher.failure() : Failure{};
            failure.text = QStringLiteral("No se pudo leer la tabla de tipos de comprobante: ") +
                           voucher.message() + QLatin1Char('.') + noOpeningSentence();
            return failure;
        }
        // A missing type is a refusal with no field to focus.
        if (!voucher->found)
            return Refusal{QStringLiteral("El tipo de comprobante \"") + pTdd +
                               QStringLiteral("\" no existe en la tabla de tipos de comprobante, por lo "
                                              "que no se sabe el signo de sus importes.") +
                               noOpeningSentence(),
                           {}};
        // A type whose sumaResta is set adds (+1); any other subtracts (-1).
        operation.nCoef = voucher->sumaResta ? 1 : -1;
    }
    return operation;
}

QString OperationItemOperation::puntoVenta() const {
    // For example, pNdd "000100001234" gives point of sale "0001" and number "00001234".
    return kind == OperationItemKind::Voucher ? pNdd.left(4) : QString();
}

QString OperationItemOperation::numero() const {
    return kind == OperationItemKind::Voucher ? pNdd.mid(4) : pNdd;
}

double OperationItemOperation::cuitEmisor() const {
    return digitsOf(pCuit).toDouble();
}

// Placeholders are numbered from p so they follow the parameters before them. For example p = 4
// gives ?4 to ?7 for a voucher, and ?4 and ?5 otherwise.
QString OperationItemOperation::condition(int p) const {
    if (kind == OperationItemKind::Voucher)
        return QStringLiteral(
                   "TipoComprobante = ?%1 AND PuntoVenta = ?%2 AND NroComprobante = ?%3 AND "
                   "CuitEmisor = ?%4")
            .arg(p)
            .arg(p + 1)
            .arg(p + 2)
            .arg(p + 3);
    return QStringLiteral("TipoComprobante = ?%1 AND NroComprobante = ?%2").arg(p).arg(p + 1);
}

// Same order as the placeholders of condition: type, point of sale, number and CUIT for vouchers;
// type and number otherwise.
QVariantList OperationItemOperation::values() const {
    if (kind == OperationItemKind::Voucher)
        return {pTdd, puntoVenta(), numero(), cuitEmisor()};
    return {pTdd, numero()};
}

QString OperationItemOperation::operationLine() const {
    const QString cuit = QStringLiteral("Cuit: ") + dashedCuit(cuitEmisor());
    switch (kind) {
        case OperationItemKind::Voucher:
            return cuit + QStringLiteral(" - Tipo: [") + pTdd + QStringLiteral("] - Nro. Cpte.: ") +
                   puntoVenta() + QLatin1Char('-') + numero();
        case OperationItemKind::Dispatch:
            return cuit + QStringLiteral("  -  Despacho Nro.: ") + pNdd;
        case OperationItemKind::Deposit:
            break;
    }
    // Deposits, and any value outside the enum.
    return cuit + QStringLiteral(" - Depósito Nro.: ") + pNdd;
}

QString OperationItemOperation::dataTitle() const {
    switch (kind) {
        case OperationItemKind::Voucher:
            return QStringLiteral("Tipo y Nro. Cpte  / Cuit ") + puntoVenta() + QLatin1Char('-') + numero() +
                   QStringLiteral(" (") + pCuit + QLatin1Char(')');
        case OperationItemKind::Dispatch:
            return QStringLiteral("N° Despacho / Cuit ") + pNdd + QStringLiteral("  (") + pCuit +
                   QLatin1Char(')');
        case OperationItemKind::Deposit:
            break;
    }
    // Unlike the other titles, the deposit title leaves out the CUIT.
    return QStringLiteral("N° Depósito ") + pNdd;
}
