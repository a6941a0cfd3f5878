/*
 * Checks one voucher record's sixteen fields and always stages its values, whether or not findings
 * were raised. Voucher::run calls the steps in a fixed order. tipo runs first and sets
 * m_tipoValido and the staged sign, and later steps read that flag to skip the checks whose
 * meaning depends on a valid type. Every step, the shared RecordCheckSteps helpers included,
 * appends to out.findings, and stage copies the texts into out.staged last. check builds a fresh
 * Voucher for each record, so no state carries from one record to the next.
 */
#include "import/VoucherRecordChecks.h"

#include "import/ImportFields.h"
#include "import/ImportLookups.h"
#include "import/RecordCheckSteps.h"
#include "operations/IdentifierChecks.h"
#include "shell/TextRules.h"

#include <optional>

namespace VoucherRecordChecks {
namespace {

// The fields of the voucher design, by field number less one.
enum Campo {
    // Each value indexes f directly, so the field list must hold all sixteen fields; f[Anios]
    // reads index 15.
    Tipo,
    Fecha,
    PuntoVenta,
    Numero,
    Cuit,
    Denominacion,
    Identificacion,
    Descripcion,
    Ncm,
    Pais,
    Total,
    Item,
    TasaSin,
    TasaCon,
    Vida,
    Anios,
};

// The four messages RecordCheckSteps::fecha may raise, passed in so the shared step speaks of the
// voucher date.
const RecordCheckSteps::DateTexts kFechas{
    QStringLiteral("La Fecha del Comprobante no es numérica"),
    QStringLiteral("La Fecha del Comprobante es inválida"),
    QStringLiteral("La Fecha del Comprobante no puede ser anterior al 01/1990"),
    QStringLiteral("La Fecha del Comprobante no puede ser mayor a la Fecha de Presentación en Secretaría"),
};

class Voucher {
  public:
    Voucher(const QStringList& fields, ImportLookups& lookups, const ImportApplication& application)
        : f(fields), m_lookups(lookups), m_application(application) {}

    RecordOutcome run() {
        // tipo must run first, because every later step reads m_tipo or m_tipoValido.
        tipo();
        RecordCheckSteps::fecha(f[Fecha], kFechas, m_tipoValido, m_application.fechaPresentacion,
                                out.findings);
        puntoVenta();
        numero();
        cuit();
        if (m_tipoValido)
            nombres();
        RecordCheckSteps::identificacion(f[Identificacion], m_lookups, out.findings);
        // Vouchers of types 96 and 97 carry a blank description. The further blank-description test that
        // could stand here, for every type, is not applied: with it such a voucher could never be imported
        // and any other blank description would be reported twice.
        if (!ImportFields::numero(f[Ncm]))
            out.findings << QStringLiteral("El Nomenclador Común del Mercosurn no es numérico");
        if (!m_lookups.pais(f[Pais]))
            out.findings << QStringLiteral("El Pais indicado es Inexistente");
        importes();
        RecordCheckSteps::amortizacion(f[TasaSin], f[TasaCon], f[Vida], f[Anios], f[Item],
                                       AmortizationImportChecks::Options::vouchers(m_application.tipoLibre()),
                                       out);
        // stage runs whatever the findings, so out always carries the staged texts.
        stage();
        return out;
    }

  private:
    // Types 96 and 97 must carry no amounts and blank names.
    bool sinImportes() const { return m_tipo == QLatin1String("96") || m_tipo == QLatin1String("97"); }

    // A non-numeric type stops here without a lookup. A numeric type the lookups do not find, or
    // type 66 or 67, leaves m_tipoValido false and the sign at its default 1. Any other type makes
    // the record valid, and sumaResta picks sign 1 or -1.
    void tipo() {
        m_tipo = f[Tipo];
        if (!ImportFields::numero(m_tipo)) {
            out.findings << QStringLiteral("Error en Tipo de Comprobante");
            return;
        }
        const ImportLookups::VoucherType found = m_lookups.BuscoComprobante(m_tipo);
        if (!found.found) {
            out.findings << QStringLiteral("Tipo de Comprobante Inexistente");
        } else if (m_tipo == QLatin1String("66") || m_tipo == QLatin1String("67")) {
            out.findings << QStringLiteral(
                "Error no puede importar este Tipo de Comprobante por esta opción");
        } else {
            m_tipoValido = true;
            out.staged.sign = found.sumaResta ? 1 : -1;
        }
    }

    void puntoVenta() {
        const std::optional<double> valor = ImportFields::numero(f[PuntoVenta]);
        if (!valor) {
            out.findings << QStringLiteral("El campo Punto de Venta no es numérico");
            return;
        }
        if (!m_tipoValido)
            return;
        // Type 96 needs point of sale 0, and every other valid type accepts 0 through 9999. So
        // 12345 fails for type 1, and 5 fails for type 96.
        if (m_tipo != QLatin1String("96") && (*valor < 0 || *valor > 9999))
            out.findings << QStringLiteral("El campo Punto de Venta es inválido");
        else if (m_tipo == QLatin1String("96") && *valor != 0)
            out.findings << QStringLiteral(
                "Para Tipo de Comprobante 96 el campo Punto de Venta debe ser 0(Cero)");
    }

    // The non-numeric test applies whatever the type; the zero test applies only to a valid type.
    void numero() {
        const std::optional<double> valor = ImportFields::numero(f[Numero]);
        if (!valor)
            out.findings << QStringLiteral("El campo Número de Comprobante no es numérico");
        else if (m_tipoValido && *valor == 0)
            out.findings << QStringLiteral(
                "El campo Número de Comprobante no puede ser igual ó menor a 0(Cero)");
    }

    void cuit() {
        const QString& cuit = f[Cuit];
        const std::optional<double> valor = ImportFields::numero(cuit);
        if (!valor) {
            out.findings << QStringLiteral("El campo C.U.I.T. Emisor no es numérico");
            return;
        }
        if (!m_tipoValido)
            return;
        // Types 20 and 21 need an issuer CUIT that EsCuitPais accepts, and every other type needs
        // one it rejects.
        const bool exterior = m_tipo == QLatin1String("20") || m_tipo == QLatin1String("21");
        // The tests exclude each other, so only the first failure is reported, in this order:
        // zero, VerificoCuit, equal to the application's CUIT, then the country rule.
        if (*valor == 0)
            out.findings << QStringLiteral("La C.U.I.T. Emisor no puede ser igual a 0(Cero)");
        else if (!m_lookups.VerificoCuit(cuit))
            out.findings << QStringLiteral("C.U.I.T. Emisor inválida");
        else if (*valor == m_application.key.CUIT)
            out.findings << QStringLiteral("C.U.I.T. del Emisor no puede ser la misma del informado");
        else if (!exterior && IdentifierChecks::EsCuitPais(cuit))
            out.findings << QStringLiteral(
                "C.U.I.T. del Emisor no puede ser la de un país para el tipo de comprobante informado");
        else if (exterior && !IdentifierChecks::EsCuitPais(cuit))
            out.findings << QStringLiteral(
                "C.U.I.T. del Emisor debe ser la de un país para el tipo de comprobante informado");
    }

    // The issuer name and the description, each tested even when the other failed.
    void nombres() {
        // Both blank tests run before any message, so each field is reported on its own.
        const bool nombreEnBlanco = ImportFields::enBlanco(f[Denominacion]);
        const bool descripcionEnBlanco = ImportFields::enBlanco(f[Descripcion]);
        // Types other than 96 and 97 need both texts, while 96 and 97 need both left blank.
        if (!sinImportes()) {
            if (nombreEnBlanco)
                out.findings << QStringLiteral("La Denominación Emisor debe ser informada");
            if (descripcionEnBlanco)
                out.findings << QStringLiteral("La Descripción del Bien debe ser informada");
            return;
        }
        if (!nombreEnBlanco)
            out.findings << QStringLiteral(
                "Para Tipo de Comprobante 96  o 97 la Denominación Emisor debe venir en blanco");
        if (!descripcionEnBlanco)
            out.findings << QStringLiteral(
                "Para Tipo de Comprobante 96 o 97 la Descripción del Bien debe venir en blanco");
    }

    // One amount: not numeric, then, for a valid type, 0 where an amount is due or not 0 where none is.
    // Returns the value when it can be compared with the other amount.
    std::optional<double> importe(const QString& campo, const QString& noNumerico, const QString& cero,
                                  const QString& noCero) {
        // Returns nullopt when the text is not numeric, the type is invalid, the type is 96 or 97,
        // or the value is 0 or less. In each of these cases the comparison in importes is skipped.
        const std::optional<double> valor = ImportFields::numero(campo);
        if (!valor) {
            out.findings << noNumerico;
            return std::nullopt;
        }
        if (!m_tipoValido)
            return std::nullopt;
        if (!sinImportes() && *valor == 0)
            out.findings << cero;
        else if (sinImportes() && *valor != 0)
            out.findings << noCero;
        if (sinImportes() || *valor <= 0)
            return std::nullopt;
        return valor;
    }

    void importes() {
        const std::optional<double> total = importe(
            f[Total], QStringLiteral("El campo Importe Neto Gravado Total en $ no es numérico"),
            QStringLiteral("Importe Neto Gravado Total en $ es menor o igual a 0(Cero)"),
            QStringLiteral("Para Tipo de Comprobante 96 o 97 el Importe Neto Gravado Total en $ debe ser "
                           "0(Cero) "));
        const std::optional<double> item = importe(
            f[Item], QStringLiteral("El campo Importe Neto Gravado de IVA en $ no es numérico"),
            QStringLiteral("El Importe Neto Gravado de IVA en $ es menor o igual a 0(Cero)"),
            QStringLiteral("Para Tipo de Comprobante 96 o 97 el Importe Neto Gravado de IVA en $ debe ser "
                           "0(Cero) "));
        // Total 1000 with item 1500 raises this finding. When either amount came back empty,
        // nothing is compared.
        if (total && item && *item > *total)
            out.findings << QStringLiteral(
                "El Importe Neto Gravado de Iva no debe ser mayor al Importe Neto Gravado Total.");
    }

    // The name and the description pass through ImportFields::limpio, and the other texts are kept
    // as cut.
    void stage() {
        StagedRecord& s = out.staged;
        s.cTcom = f[Tipo];
        s.cFcom = f[Fecha];
        s.cPvta = f[PuntoVenta];
        s.cNcom = f[Numero];
        s.cCuit = f[Cuit];
        s.cDeno = ImportFields::limpio(f[Denominacion]);
        s.cNetoT = f[Total];
        // The Item field holds the IVA net amount and goes to cNeto. cItem gets the fixed "0000".
        s.cNeto = f[Item];
        s.cBien = ImportFields::limpio(f[Descripcion]);
        s.cItem = QStringLiteral("0000");
        s.cIden = f[Identificacion];
        s.cNCM = f[Ncm];
        s.cPais = f[Pais];
        s.cPara = QStringLiteral("000000000000");
    }

    // A reference, so the field list must outlive the Voucher; check keeps both within one
    // expression.
    const QStringList& f;
    ImportLookups& m_lookups;
    const ImportApplication& m_application;
    RecordOutcome out;
    QString m_tipo;
    bool m_tipoValido = false;
};

}  // namespace

RecordOutcome check(const QStringList& fields, ImportLookups& lookups, const ImportApplication& application) {
    return Voucher(fields, lookups, application).run();
}

}  // namespace VoucherRecordChecks
