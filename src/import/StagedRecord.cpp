/*
 * Names the Rubro7Tmp columns and turns a staged record's texts into the values written under
 * them, in the same order, reading numeric texts through ImportFields::numero.
 */
#include "import/StagedRecord.h"

#include "import/ImportFields.h"

namespace {

// The staged texts that are numbers passed the numeric checks.
double number(const QString& digits) {
    // A text that numero cannot read becomes 0 instead of failing.
    return ImportFields::numero(digits).value_or(0);
}

}  // namespace

const QStringList& StagedRecord::columns() {
    // Built once on first call. Its order must match the list values returns, one name per value,
    // twenty-four of each.
    static const QStringList all = {
        QStringLiteral("CUIT"),
        QStringLiteral("NroExpediente"),
        QStringLiteral("RgMEP"),
        QStringLiteral("TipoComprobante"),
        QStringLiteral("FechaComprobante"),
        QStringLiteral("PuntoVenta"),
        QStringLiteral("NroComprobante"),
        QStringLiteral("PosicionArancelaria"),
        QStringLiteral("CuitEmisor"),
        QStringLiteral("DenoEmisor"),
        QStringLiteral("ImporteNeto"),
        QStringLiteral("TasaSinBene"),
        QStringLiteral("TasaConBene"),
        QStringLiteral("CuotaSinBene"),
        QStringLiteral("CuotaConBene"),
        QStringLiteral("VidaUtil"),
        QStringLiteral("AnioAmorti"),
        QStringLiteral("BeneficioSoli"),
        QStringLiteral("NCM"),
        QStringLiteral("Item"),
        QStringLiteral("Identificacion"),
        QStringLiteral("Descripcion"),
        QStringLiteral("ImpNetototal"),
        QStringLiteral("Pais"),
    };
    return all;
}

QVariantList StagedRecord::values(const ApplicationKey& key) const {
    // For example, cNeto "12345" with sign -1 gives -123.45, cPor1 "2100" gives 21 whatever the
    // sign, and cBene 500 gives 5 × sign.
    const double s = sign;
    return {key.CUIT,
            key.NroExpediente,
            key.RgMEP,
            cTcom,
            cFcom,
            cPvta,
            cNcom,
            cPara.isEmpty() ? QStringLiteral("000000000000") : cPara,
            number(cCuit),
            cDeno,
            number(cNeto) / 100.0 * s,
            number(cPor1) / 100.0,
            number(cPor2) / 100.0,
            cCuo1 * s,
            cCuo2 * s,
            number(cVuti),
            number(cAmor),
            double(cBene) / 100.0 * s,
            cNCM,
            cItem,
            cIden,
            cBien,
            number(cNetoT) / 100.0 * s,
            cPais};
}
