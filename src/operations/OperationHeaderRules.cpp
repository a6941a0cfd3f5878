/*
 * Checks a typed header entry against the rule chain of its kind and builds the OperationHeader
 * row to store. check copies the entry into a Draft and runs each Rule in order. A rule returns a
 * message to refuse or an empty string to pass, and may fill header columns or keep values that
 * later rules and completeRow use, so the order within each chain matters. The first refusal, or a
 * reference read that fails, ends the chain; only when every rule passes does completeRow add the
 * columns that follow from the kind. entryOf works the other way, turning a stored row back into
 * typed fields.
 */
#include "operations/OperationHeaderRules.h"

#include "operations/AmortizationText.h"
#include "operations/IdentifierChecks.h"
#include "operations/IdentifierLookups.h"
#include "shell/TextRules.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Dates are compared as yyyymmdd text.
const QString kLowestDate = QStringLiteral("19900101");
const QString kLowestMonth = QStringLiteral("199001");

// The chain's working state: the result being built and the values the rules have read so far.
struct Draft {
    // References: a Draft lives only inside one check call.
    const ReferenceData& reference;
    const OperationHeaderContext& context;
    OperationHeaderRules::Checked checked;
    // The typed total once amount has read it; completeRow applies the voucher's sign to it.
    double importe = 0;

    OperationHeaderEntry& entry() { return checked.entry; }
    OperationHeader& header() { return checked.header; }

    // A reference look-up that could not be read ends the chain without a refusal.
    template <typename T>
    QString fail(const Outcome<T>& lookup) {
        // The Failure names the reference file and carries the look-up's message. The empty return
        // is not a refusal: check sees the failed verdict first and returns before it reads the
        // message.
        checked.verdict = Failure{0, QString::fromLatin1(ReferenceData::FileName),
                                  lookup.message() + QStringLiteral(" No se guardó la operación.")};
        return QString();
    }
};

// One rule of a chain: the field it focuses and its test, which gives the message when it refuses.
struct Rule {
    QString field;
    std::function<QString(Draft&)> test;
};

bool blank(const QString& text) {
    return trimBlanks(text).isEmpty();
}

// Digits shown with at least `width` digits ("000"); any other text as it is.
QString formatted(const QString& text, int width) {
    // Leading zeros are removed before padding, so formatted("0073", 3) is "073" and
    // formatted("7", 3) is "007". A number longer than the width stays longer.
    if (!SoloDigitos(text))
        return text;
    QString significant = text;
    // The size > 1 test keeps one "0", so an all-zero text pads to zeros instead of becoming
    // empty.
    while (significant.size() > 1 && significant.startsWith(QLatin1Char('0')))
        significant.remove(0, 1);
    return significant.rightJustified(width, QLatin1Char('0'));
}

// Digits left-filled with zeros to exactly `width`; empty when the text is not digits or does not fit.
QString zeroFilled(const QString& text, int width) {
    const QString filled = formatted(trimBlanks(text), width);
    // Text that is still too wide after its zeros are removed does not fit: zeroFilled("12345", 4)
    // is empty, while zeroFilled("012", 4) is "0012".
    return SoloDigitos(filled) && filled.size() == width ? filled : QString();
}

bool isZero(const QString& digits) {
    // An empty text counts as zero here.
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == QLatin1Char('0'); });
}

// The typed date as yyyymmdd when it is a complete and possible day; empty otherwise.
QString possibleDate(const QString& fecha) {
    // Separators are ignored. The eight digits must form a real day in ddMMyyyy, so a 31st day in
    // a 30-day month gives an empty result.
    const QString digits = digitsOf(fecha);
    if (digits.size() != 8 || !QDate::fromString(digits, QStringLiteral("ddMMyyyy")).isValid())
        return QString();
    // The result is yyyymmdd for comparing; the header still stores the typed ddmmyyyy digits.
    return FechaInvertida(digits, false);
}

// The CUIT as 11 digits; empty when it is not a complete CUIT (or is all zeros).
QString cuitDigits(const QString& cuit) {
    const QString text = trimBlanks(cuit);
    // An all-zero CUIT is refused like a missing one.
    return SoloDigitos(text) && text.size() == 11 && !isZero(text) ? text : QString();
}

QString amount(Draft& d) {
    const std::optional<double> value =
        AmortizationText::valueOf(d.entry().importe, d.context.decimalSeparator);
    // Text that valueOf cannot read is reported as a missing total.
    if (!value)
        return QStringLiteral("Debe ingresar el Importe Neto Gravado Total.");
    // Zero is refused. A negative total passes, and for vouchers completeRow keeps only its
    // magnitude.
    if (*value == 0)
        return QStringLiteral("El Importe Neto Gravado Total debe ser distinto de 0(Cero).");
    d.importe = *value;
    return QString();
}

std::function<QString(Draft&)> name(const QString& message) {
    return [message](Draft& d) {
        if (blank(d.entry().denominacion))
            return message;
        // Stored in upper case and cut to 40 characters.
        d.header().DenoEmisor = d.entry().denominacion.toUpper().left(40);
        return QString();
    };
}

// ---- Purchase vouchers.

bool offeredVoucherType(const QString& code) {
    // Zero and the four types kept out of the voucher screen, the same ones as kNotVouchers in
    // OperationHeaderKind. A code that is not digits also fails.
    static const QList<int> notOffered = {0, 66, 67, 96, 97};
    return SoloDigitos(code) && !notOffered.contains(code.toInt());
}

QString voucherType(Draft& d) {
    // Takes the first two characters of the entry, so "01-FACTURAS A" gives "01", and "1" is
    // padded to "01".
    const QString code = formatted(trimBlanks(d.entry().tipo.left(2)), 2);
    const QString missing = QStringLiteral("Comprobante Inexistente.");
    if (!offeredVoucherType(code))
        return missing;
    const Outcome<ReferenceData::Voucher> voucher = IdentifierChecks::BuscoComprobante(d.reference, code);
    if (!voucher.ok())
        return d.fail(voucher);
    if (!voucher->found)
        return missing;
    // The sign is kept for completeRow, and the type is stored only once the reference table knows
    // it.
    d.checked.sign = OperationHeaderRules::sign(voucher.value());
    d.header().TipoComprobante = code;
    return QString();
}

QString voucherDate(Draft& d) {
    if (blank(d.entry().fecha))
        return QStringLiteral("Debe ingresar la Fecha del Comprobante.");
    const QString fecha = possibleDate(d.entry().fecha);
    if (fecha.isEmpty())
        return QStringLiteral("La Fecha del Comprobante es inválida.");
    if (fecha < kLowestDate)
        return QStringLiteral("La Fecha de Comprobante no puede ser anterior al 01/01/1990.");
    // An operation dated on the filing date itself passes.
    if (fecha > d.context.fechaPresentacion)
        return QStringLiteral(
            "La Fecha del Comprobante no puede ser mayor a la Fecha de Presentación en Secretaría.");
    // The stored date keeps the typed digits as ddmmyyyy, not the yyyymmdd used to compare.
    d.header().FechaComprobante = digitsOf(d.entry().fecha);
    return QString();
}

QString pointOfSale(Draft& d) {
    if (blank(d.entry().puntoVenta))
        return QStringLiteral("Debe ingresar el Punto de Venta.");
    // Zero-filled to four digits: "12" becomes "0012", and more than four significant digits is
    // invalid. A zero point of sale passes.
    const QString filled = zeroFilled(d.entry().puntoVenta, 4);
    if (filled.isEmpty())
        return QStringLiteral("El Punto de Venta es inválido.");
    d.header().PuntoVenta = filled;
    return QString();
}

QString voucherNumber(Draft& d) {
    if (blank(d.entry().numero))
        return QStringLiteral("Debe ingresar el Número de Comprobante.");
    const QString filled = zeroFilled(d.entry().numero, 8);
    if (filled.isEmpty())
        return QStringLiteral("El Número de Comprobante es inválido.");
    // Checked after filling, so "0" and "000" are both refused.
    if (isZero(filled))
        return QStringLiteral("El Número de Comprobante debe ser mayor a 0(Cero).");
    d.header().NroComprobante = filled;
    return QString();
}

QString issuerCuit(Draft& d) {
    const QString cuit = cuitDigits(d.entry().cuit);
    if (cuit.isEmpty())
        return QStringLiteral("Debe ingresar la CUIT del Emisor.");
    // Compared as numbers, so the issuer can never be the taxpayer.
    if (cuit.toDouble() == d.context.cuitInformante())
        return QStringLiteral("No puede ingresar la misma CUIT del informante.");
    d.header().CuitEmisor = cuit.toDouble();
    return QString();
}

// Types 20 and 21 are issued abroad: they need a country CUIT, and only they may carry one.
QString issuerCountry(Draft& d) {
    // Reads the type that voucherType stored earlier in the chain.
    const QString& code = d.header().TipoComprobante;
    const bool abroad = code == QLatin1String("20") || code == QLatin1String("21");
    // cuitDigits is empty for an incomplete CUIT, but issuerCuit has already refused that case.
    const bool pais = IdentifierChecks::EsCuitPais(cuitDigits(d.entry().cuit));
    if (!abroad && pais)
        return QStringLiteral("No puede informar CUIT de País para el tipo de comprobante indicado.");
    if (abroad && !pais)
        return QStringLiteral("Debe informar CUIT de País para el tipo de comprobante indicado.");
    return QString();
}

const std::vector<Rule>& voucherRules() {
    // The blank-type check must come before voucherType, and issuerCountry needs the type that
    // voucherType stores.
    static const std::vector<Rule> rules = {
        {QStringLiteral("cmbTipoComprobante"),
         [](Draft& d) {
             return blank(d.entry().tipo) ? QStringLiteral("Debe seleccionar el Tipo de Comprobante.")
                                          : QString();
         }},
        {QStringLiteral("cmbTipoComprobante"), voucherType},
        {QStringLiteral("dteFechaComprobante"), voucherDate},
        {QStringLiteral("dblPtoVenta"), pointOfSale},
        {QStringLiteral("dblNroComprobante"), voucherNumber},
        {QStringLiteral("dblCuitEmisor"), issuerCuit},
        {QStringLiteral("dblCuitEmisor"), issuerCountry},
        {QStringLiteral("txtDenoEmisor"), name(QStringLiteral("Debe ingresar la Denominación del Emisor."))},
        {QStringLiteral("dblImpNetoTotal"), amount},
    };
    return rules;
}

// ---- Import dispatches.

QString dispatchDate(Draft& d) {
    if (blank(d.entry().fecha))
        return QStringLiteral("Debe ingresar la Fecha del Despacho.");
    const QString fecha = possibleDate(d.entry().fecha);
    if (fecha.isEmpty())
        return QStringLiteral("Fecha del Despacho es inválida.");
    if (fecha < kLowestDate)
        return QStringLiteral("La Fecha del Despacho no puede ser anterior al 01/1990.");
    if (fecha > d.context.fechaPresentacion)
        return QStringLiteral(
            "La Fecha del Despacho no puede ser mayor a la Fecha de Presentación en Secretaría.");
    d.header().FechaComprobante = digitsOf(d.entry().fecha);
    return QString();
}

QString dispatchYear(Draft& d) {
    // Only presence is checked here; the year's digits are judged through the check character and
    // the 16-character length.
    return blank(d.entry().anio) ? QStringLiteral("Debe ingresar el Año de la Exportación.") : QString();
}

QString customsOffice(Draft& d) {
    if (blank(d.entry().aduana))
        return QStringLiteral("Debe ingresar la Aduana de Registro en el N° de Despacho.");
    const Outcome<bool> aduana =
        IdentifierChecks::BuscoAduana(d.reference, formatted(trimBlanks(d.entry().aduana), 3));
    if (!aduana.ok())
        return d.fail(aduana);
    return aduana.value() ? QString() : QStringLiteral("Código de Aduana de Registro Inexistente.");
}

QString destinationType(Draft& d) {
    if (blank(d.entry().destinacion))
        return QStringLiteral("Debe ingresar el Tipo de Destinación.");
    const Outcome<bool> destinacion =
        IdentifierChecks::BuscoDestinacion(d.reference, d.entry().destinacion.left(4));
    if (!destinacion.ok())
        return d.fail(destinacion);
    return destinacion.value() ? QString() : QStringLiteral("El Código de Tipo de Destinación es erróneo.");
}

QString registrationNumber(Draft& d) {
    const QString registro = trimBlanks(d.entry().registro);
    if (registro.isEmpty())
        return QStringLiteral("Debe ingresar el Número del Permiso de Embarque.");
    if (!SoloDigitos(registro))
        return QStringLiteral("El Número del Permiso de Embarque tiene que ser numérico.");
    // Any number of zeros is refused, since isZero tests every character.
    if (isZero(registro))
        return QStringLiteral("El Número del Permiso de Embarque no puede ser igual a 0(Cero).");
    return QString();
}

// The 16-character number: year "00", customs office "000", destination type filled with blanks to four,
// registration number "000000" and the check character.
QString dispatchNumber(const OperationHeaderEntry& e) {
    // Each block is padded but not cut: year 2, office 3, destination 4 with trailing blanks,
    // registration 6, then the trimmed check character, 2 + 3 + 4 + 6 + 1 = 16.
    return formatted(trimBlanks(e.anio), 2) + formatted(trimBlanks(e.aduana), 3) +
           e.destinacion.left(4).leftJustified(4, QLatin1Char(' ')) + formatted(trimBlanks(e.registro), 6) +
           trimBlanks(e.verificador);
}

QString checkCharacter(Draft& d) {
    const QString wrong = QStringLiteral("El Dígito Verificador para el N° de Despacho es Erróneo.");
    if (blank(d.entry().verificador))
        return QStringLiteral("Debe ingresar el Dígito Verificador.");
    // Runs after the block rules, so every block is present and the registration number is digits.
    const QString number = dispatchNumber(d.entry());
    // A block wider than its place would shift the others: such a number cannot be right.
    if (number.size() != 16 || !IdentifierChecks::checkDispatchCharacter(number))
        return wrong;
    // Only the whole number is stored; the separate blocks set no header column.
    d.header().NroComprobante = number;
    return QString();
}

QString countryCuit(Draft& d) {
    const QString cuit = cuitDigits(d.entry().cuit);
    if (cuit.isEmpty())
        return QStringLiteral("Debe ingresar la CUIT de país de origen.");
    // The country test comes before the comparison with the taxpayer, so a non-country CUIT gets
    // that message first.
    if (!IdentifierChecks::EsCuitPais(cuit))
        return QStringLiteral("La CUIT ingresada no corresponde a la de un País.");
    if (cuit.toDouble() == d.context.cuitInformante())
        return QStringLiteral("La CUIT de país de origen debe ser diferente a la del informante.");
    d.header().CuitEmisor = cuit.toDouble();
    return QString();
}

const std::vector<Rule>& dispatchRules() {
    // The date is checked before the number's blocks, and the check character after all of them.
    static const std::vector<Rule> rules = {
        {QStringLiteral("dteFechaComprobante"), dispatchDate},
        {QStringLiteral("txtPEAnio"), dispatchYear},
        {QStringLiteral("txtPEAduana"), customsOffice},
        {QStringLiteral("txtPETD"), destinationType},
        {QStringLiteral("txtPENPE"), registrationNumber},
        {QStringLiteral("txtPEDV"), checkCharacter},
        {QStringLiteral("dblCuitEmisor"), countryCuit},
        {QStringLiteral("txtDenoEmisor"), name(QStringLiteral("Debe ingresar la Razón Social del Emisor "))},
        {QStringLiteral("dblImpNetoTotal"), amount},
    };
    return rules;
}

// ---- Service deposits.

QString depositDate(Draft& d) {
    if (blank(d.entry().fecha))
        return QStringLiteral("Debe ingresar la Fecha de Depósito.");
    const QString fecha = possibleDate(d.entry().fecha);
    if (fecha.isEmpty())
        return QStringLiteral("La Fecha de Depósito es inválida.");
    // Comparing year and month with "199001" refuses the same dates as comparing the whole date
    // with kLowestDate, because every possible day is at least 01.
    if (fecha.left(6) < kLowestMonth)
        return QStringLiteral("La Fecha de Depósito no puede ser anterior al 01/01/1990.");
    if (fecha > d.context.fechaPresentacion)
        return QStringLiteral(
            "La Fecha de Depósito no puede ser posterior a la Fecha de Presentación en Secretaría.");
    d.header().FechaComprobante = digitsOf(d.entry().fecha);
    return QString();
}

// The deposit number is kept with 20 digits, so that "123" and "000123" are the same deposit.
QString depositNumber(Draft& d) {
    const QString numero = trimBlanks(d.entry().deposito);
    if (numero.isEmpty())
        return QStringLiteral("Debe ingresar el Número.");
    // A number that is not digits gets the same message as zero.
    if (!SoloDigitos(numero) || isZero(numero))
        return QStringLiteral("El Número debe ser mayor a 0(Cero).");
    // formatted drops leading zeros first, so only significant digits count toward the 20.
    const QString filled = zeroFilled(numero, 20);
    if (filled.isEmpty())
        return QStringLiteral("El Número no puede tener más de 20 dígitos.");
    // The filled number is also written into the entry that check returns.
    d.entry().deposito = filled;
    d.header().NroComprobante = filled;
    return QString();
}

const std::vector<Rule>& depositRules() {
    static const std::vector<Rule> rules = {
        {QStringLiteral("dteFechaComprobante"), depositDate},
        {QStringLiteral("txtNroDeposito"), depositNumber},
        {QStringLiteral("dblImpNetoTotal"), amount},
    };
    return rules;
}

// Any value no case returns gets the deposit chain, as in OperationHeaderKind::of.
const std::vector<Rule>& rulesOf(OperationKind kind) {
    switch (kind) {
        case OperationKind::Vouchers:
            return voucherRules();
        case OperationKind::Dispatches:
            return dispatchRules();
        case OperationKind::Deposits:
            break;
    }
    return depositRules();
}

// The columns that follow from the kind rather than from a typed field.
void completeRow(OperationKind kind, Draft& d) {
    OperationHeader& row = d.header();
    switch (kind) {
        case OperationKind::Vouchers:
            // Only the typed magnitude is kept, and the voucher type's sign decides the stored
            // sign, so typing 100 or -100 stores the same total.
            row.ImpNetototal = std::fabs(d.importe) * d.checked.sign;
            return;
        case OperationKind::Dispatches:
            // Dispatches have no type field: the type comes from the kind and the point of sale is
            // fixed at "0000".
            row.TipoComprobante = OperationHeaderKind::of(kind).fixedType;
            row.PuntoVenta = QStringLiteral("0000");
            row.ImpNetototal = d.importe;
            return;
        case OperationKind::Deposits:
            row.TipoComprobante = OperationHeaderKind::of(kind).fixedType;
            row.PuntoVenta = QStringLiteral("0000");
            // A deposit's issuer is the taxpayer, whose name is cut to 40 characters.
            row.CuitEmisor = d.context.cuitInformante();
            row.DenoEmisor = d.context.apynInformante.left(40);
            row.ImpNetototal = d.importe;
            return;
    }
}

}  // namespace

OperationHeaderRules::OperationHeaderRules(const ReferenceData& reference, OperationHeaderContext context)
    : m_reference(reference), m_context(std::move(context)) {}

OperationHeaderRules::Checked OperationHeaderRules::check(OperationKind kind,
                                                          const OperationHeaderEntry& entry) const {
    // The result starts empty and takes a copy of the entry, so rules that rewrite the entry, such
    // as depositNumber, leave the caller's entry untouched.
    Draft draft{m_reference, m_context, {}, 0};
    draft.checked.entry = entry;
    for (const Rule& rule : rulesOf(kind)) {
        const QString message = rule.test(draft);
        // A failed look-up is tested before the message, because fail returns an empty message.
        if (draft.checked.verdict.failed())
            return draft.checked;
        if (!message.isEmpty()) {
            draft.checked.verdict = Refusal{message, rule.field};
            return draft.checked;
        }
    }
    // Reached only when every rule has passed.
    completeRow(kind, draft);
    return draft.checked;
}

OperationKind OperationHeaderRules::kindOf(const QString& tipoComprobante) {
    // A type that matches neither fixed type, including an empty one, is a voucher.
    for (OperationKind kind : {OperationKind::Dispatches, OperationKind::Deposits}) {
        if (tipoComprobante == OperationHeaderKind::of(kind).fixedType)
            return kind;
    }
    return OperationKind::Vouchers;
}

OperationHeaderEntry OperationHeaderRules::entryOf(OperationKind kind, const OperationHeader& header,
                                                   QChar decimalSeparator) {
    OperationHeaderEntry entry;
    const QString digits = digitsOf(header.FechaComprobante);
    // An empty date stays empty rather than becoming "00/00/0000"; a shorter one is left-padded
    // with zeros to eight digits.
    if (!digits.isEmpty()) {
        const QString date = digits.rightJustified(8, QLatin1Char('0'));
        entry.fecha = date.left(2) + QLatin1Char('/') + date.mid(2, 2) + QLatin1Char('/') + date.mid(4);
    }
    // A zero CUIT gives an empty field. Any other is padded to 11 digits, restoring leading zeros
    // that the real value does not keep.
    entry.cuit = header.CuitEmisor == 0
                     ? QString()
                     : QString::number(qint64(header.CuitEmisor)).rightJustified(11, QLatin1Char('0'));
    entry.denominacion = header.DenoEmisor;
    entry.importe = AmortizationText::twoDecimalText(header.ImpNetototal, decimalSeparator);
    const QString& numero = header.NroComprobante;
    switch (kind) {
        case OperationKind::Vouchers:
            entry.tipo = header.TipoComprobante;
            entry.puntoVenta = header.PuntoVenta;
            entry.numero = numero;
            break;
        case OperationKind::Dispatches:
            // Splits the 16-character number at the blocks that dispatchNumber joins: 2, 3, 4, 6
            // and 1 characters.
            entry.anio = numero.left(2);
            entry.aduana = numero.mid(2, 3);
            entry.destinacion = numero.mid(5, 4);
            entry.registro = numero.mid(9, 6);
            entry.verificador = numero.mid(15, 1);
            break;
        case OperationKind::Deposits:
            // The deposit number is filled in here, while the date, CUIT, name and total were set
            // above for every kind.
            entry.deposito = numero;
            break;
    }
    return entry;
}
