/*
 * Checks one line of a dispatch import file field by field and collects every finding instead of
 * stopping at the first one. check() runs each field's test in field order. Some tests go through
 * the shared RecordCheckSteps helpers and some through the lookups. It then copies the same fields
 * into the staged record, with the dispatch number and tariff position upper-cased, names cleaned,
 * and fixed values in the columns the file does not supply.
 */
#include "import/DispatchRecordChecks.h"

#include "import/ImportFields.h"
#include "import/ImportLookups.h"
#include "import/RecordCheckSteps.h"
#include "operations/IdentifierChecks.h"
#include "shell/TextRules.h"

#include <optional>

namespace DispatchRecordChecks {
namespace {

// The fields of the dispatch design, by field number less one.
enum Campo {
    // Each enumerator indexes the field list directly, so reordering them changes which field
    // every check reads.
    Fecha,
    Despacho,
    Posicion,
    Item,
    Cuit,
    Denominacion,
    Total,
    Identificacion,
    Descripcion,
    Neto,
    TasaSin,
    TasaCon,
    Vida,
    Anios,
};

const RecordCheckSteps::DateTexts kFechas{
    QStringLiteral("Error la Fecha del Despacho no es numérica"),
    QStringLiteral("La Fecha del Despacho es inválida"),
    QStringLiteral("La Fecha del Despacho no puede ser anterior al 01/01/1990"),
    QStringLiteral("La Fecha del Despacho no puede ser mayor a la Fecha de Presentación en Secretaría"),
};

bool esLetra(const QString& caracter) {
    // True only for one character from A to Z: lower case and accented letters fail, so the caller
    // upper-cases first.
    return caracter.size() == 1 && caracter.at(0) >= QLatin1Char('A') && caracter.at(0) <= QLatin1Char('Z');
}

// The dispatch number (upper case): each of its parts is tested even when an earlier one failed.
void numeroDespacho(const QString& numero, ImportLookups& lookups, QStringList& findings) {
    if (ImportFields::enBlanco(numero)) {
        findings << QStringLiteral("El Número de Despacho debe ser informado");
        return;
    }
    // The parts are fixed slices: characters 0-1 are the year, 2-4 the customs office, 5-8 the
    // destination type, 9-14 the permit and 15 the check character. A short number makes mid()
    // return shorter or empty text, which then fails its own test.
    const QString anio = numero.mid(0, 2);
    const QString aduana = numero.mid(2, 3);
    const QString destinacion = numero.mid(5, 4);
    const QString permiso = numero.mid(9, 6);
    const QString verificador = numero.mid(15, 1);
    if (!ImportFields::numero(anio))
        findings << QStringLiteral("El año de exportación en el número de despacho es incorrecto");
    if (!ImportFields::numero(aduana))
        findings << QStringLiteral("La aduana en el número de despacho es incorrecta");
    else if (!lookups.aduana(aduana))
        findings << QStringLiteral("La aduana de número de despacho es incorrecta");
    if (ImportFields::enBlanco(destinacion) || !lookups.destinacion(destinacion))
        findings << QStringLiteral("El tipo de destinación en el Número de Despacho es incorrecto");
    const std::optional<double> valorPermiso = ImportFields::numero(permiso);
    // Without a numeric permit there is nothing to verify the check character against, so the
    // check-character and zero tests are skipped.
    if (!valorPermiso) {
        findings << QStringLiteral("El número de permiso de embarque en el Número de Despacho es incorrecto");
        return;
    }
    // A digit check character is verified against customs office, year and permit in that order; a
    // letter is verified against the first 15 characters as written.
    const bool digito = SoloDigitos(verificador);
    const bool correcto =
        digito ? IdentifierChecks::VerificoDigitoDespacho(aduana + anio + permiso, verificador)
               : IdentifierChecks::VerificoLetraDespacho(numero.left(15), verificador.toUpper());
    if (!correcto)
        findings << QStringLiteral("El Dígito Verificador para el Número de Despacho es Erróneo");
    if (*valorPermiso == 0)
        findings << QStringLiteral(
            "El número de permiso de embarque en el Número de Despacho no puede ser igual a 0(Cero)");
}

void posicionArancelaria(const QString& posicion, QStringList& findings) {
    const QString incorrecta = QStringLiteral("Posición Arancelaria es incorrecta");
    // Too short or blank gives a single finding and ends the checks for this field.
    if (posicion.size() < 12 || ImportFields::enBlanco(posicion)) {
        findings << incorrecta;
        return;
    }
    const QString letra = posicion.right(1).toUpper();
    // Only when everything before the last character is digits are the first 11 characters checked
    // against it; a longer position still uses just those 11.
    if (SoloDigitos(posicion.left(posicion.size() - 1))) {
        if (!IdentifierChecks::VerificoPosicionArancelaria(posicion.left(11), letra))
            findings << QStringLiteral("El Dígito Verificador de la Posición Arancelaria es Erróneo ");
    } else {
        findings << incorrecta;
    }
    // This runs after either branch, so a position whose last character is not a letter can report
    // the same text twice.
    if (!esLetra(letra))
        findings << incorrecta;
}

void item(const QString& campo, QStringList& findings) {
    const std::optional<double> valor = ImportFields::numero(campo);
    if (!valor)
        findings << QStringLiteral("El item es incorrecto o no es numérico");
    else if (*valor == 0)
        findings << QStringLiteral("El item no puede ser 0(Cero)");
}

void cuitPais(const QString& cuit, ImportLookups& lookups, QStringList& findings) {
    const std::optional<double> valor = ImportFields::numero(cuit);
    // A non-numeric CUIT has its own message; a zero, a malformed country CUIT or one the lookups
    // do not know all share one message.
    if (!valor)
        findings << QStringLiteral("Error la CUIT del país de origen no es numérica");
    else if (*valor == 0 || !IdentifierChecks::EsCuitPais(cuit) || !lookups.VerificoCuit(cuit))
        findings << QStringLiteral("Error la CUIT del país de origen es inválida");
}

// A name or description of fewer than two characters once trimmed.
void informado(const QString& campo, const QString& texto, QStringList& findings) {
    // Surrounding blanks are trimmed before counting, so padding alone never makes a name count as
    // informed.
    if (trimBlanks(campo).size() < 2)
        findings << texto;
}

}  // namespace

// The order of these calls is the order in which findings reach the caller.
RecordOutcome check(const QStringList& fields, ImportLookups& lookups, const ImportApplication& application) {
    const QStringList& f = fields;
    const QString despacho = f[Despacho].toUpper();
    const QString posicion = f[Posicion].toUpper();
    RecordOutcome out;
    RecordCheckSteps::fecha(f[Fecha], kFechas, true, application.fechaPresentacion, out.findings);
    numeroDespacho(despacho, lookups, out.findings);
    posicionArancelaria(posicion, out.findings);
    item(f[Item], out.findings);
    cuitPais(f[Cuit], lookups, out.findings);
    informado(f[Denominacion], QStringLiteral("Error la Denominación del Emisor debe ser informada"),
              out.findings);
    RecordCheckSteps::identificacion(f[Identificacion], lookups, out.findings);
    informado(f[Descripcion], QStringLiteral("Error la Descripción del Bien debe ser informada"),
              out.findings);
    RecordCheckSteps::importesDocumento(f[Total], f[Neto], out.findings);
    RecordCheckSteps::amortizacion(f[TasaSin], f[TasaCon], f[Vida], f[Anios], f[Neto],
                                   AmortizationImportChecks::Options::dispatches(application.tipoLibre()),
                                   out);

    StagedRecord& s = out.staged;
    s.cTcom = QStringLiteral("66");
    s.cFcom = f[Fecha];
    s.cPvta = f[Item];  // the item number travels in the point of sale
    // The staged number is the upper-cased one that was checked, not the field as read.
    s.cNcom = despacho;
    s.cCuit = f[Cuit];
    s.cDeno = ImportFields::limpio(f[Denominacion]);
    s.cNetoT = f[Total];
    s.cNeto = f[Neto];
    s.cBien = ImportFields::limpio(f[Descripcion]);
    // These staged values are constant for every dispatch line rather than read from the file.
    s.cItem = QStringLiteral("0000");
    s.cIden = f[Identificacion];
    s.cNCM = QStringLiteral("00000000");
    s.cPais = QStringLiteral("  ");
    s.cPara = posicion;
    return out;
}

}  // namespace DispatchRecordChecks
