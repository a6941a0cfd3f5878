/*
 * Runs the field checks particular to each item kind as an ordered list of steps over one shared
 * Result. run copies the entry into the Result, picks the dispatch, voucher or deposit list, and
 * stops at the first step that returns false. Each step reads result.entry and may rewrite it, for
 * example filling empty blocks with "0" or upper-casing the letter. On success a step can store a
 * derived value: the formatted item, the tariff position or the Mercosur code. A refusal records
 * the message and the field to focus, and later steps can rely on blocks that earlier steps
 * already normalised.
 */
#include "operations/OperationItemChecks.h"

#include "operations/IdentifierChecks.h"
#include "operations/OperationItem.h"
#include "shell/TextRules.h"

#include <functional>
#include <vector>

namespace OperationItemChecks {
namespace {

namespace F = OperationItemFields;

using Step = std::function<bool(Result&)>;

// Always returns false, so a step can end with "test || refuse(...)". It overwrites whatever
// message and field the Result held.
bool refuse(Result& o, const QString& message, const char* field) {
    o.message = message;
    o.field = QString::fromLatin1(field);
    return false;
}

bool blank(const QString& text) {
    return text.trimmed().isEmpty();
}

// The text is trimmed before the test, so surrounding spaces do not make a block invalid.
bool digits(const QString& text) {
    return SoloDigitos(text.trimmed());
}

// The digits of a block left-filled with "0" to its width.
QString filled(const QString& block, int width) {
    // toLongLong drops leading zeros and spaces before the padding, so " 007" and "7" give the
    // same block. A text that is not a number converts to 0.
    return RellenoCampo(QString::number(block.trimmed().toLongLong()), width, QLatin1Char('0'),
                        QStringLiteral("1"));
}

// A block whose emptiness means 0: empty becomes "0", anything but digits is refused.
bool zeroWhenEmpty(Result& o, QString& block, const QString& message, const char* field) {
    // The block is rewritten in place, so the Result's entry keeps "0" after the checks.
    if (blank(block))
        block = QStringLiteral("0");
    return digits(block) || refuse(o, message, field);
}

// The identification comes from a list, and an empty text means nothing was chosen.
bool identification(Result& o) {
    return !blank(o.entry.identificacion) ||
           refuse(o, QStringLiteral("Debe indicar la Identificación."), F::Identificacion);
}

bool description(Result& o) {
    return !blank(o.entry.descripcion) ||
           refuse(o, QStringLiteral("Debe ingresar la Descripción del Bien."), F::Descripcion);
}

// Dispatch fields.

bool itemNumber(Result& o) {
    const QString& item = o.entry.item;
    if (blank(item))
        return refuse(o, QStringLiteral("Debe ingresar el Item."), F::Item);
    if (!digits(item))
        return refuse(o, QStringLiteral("El Item es inválido."), F::Item);
    // "000" passes the digit test but is worth 0, so it is refused here.
    if (item.trimmed().toLongLong() == 0)
        return refuse(o, QStringLiteral("El Item debe ser mayor a 0(Cero)."), F::Item);
    // Only reached for a positive number, so "12" is stored as "0012".
    o.item = itemOf(item);
    return true;
}

bool chapter(Result& o) {
    if (blank(o.entry.capitulo))
        return refuse(o, QStringLiteral("Debe ingresar el Capítulo de la Posición Arancelaria."),
                      F::Capitulo);
    // Unlike the Mercosur and SIM blocks, an empty chapter or subheading is refused rather than
    // filled with "0".
    return digits(o.entry.capitulo) ||
           refuse(
               o,
               QStringLiteral("El campo Número en el Capítulo de la Posición Arancelaria acepta únicamente "
                              "números."),
               F::Capitulo);
}

bool subheading(Result& o) {
    if (blank(o.entry.subpartida))
        return refuse(o, QStringLiteral("Debe ingresar la Subpartida de la Posición Arancelaria."),
                      F::Subpartida);
    return digits(o.entry.subpartida) ||
           refuse(o, QStringLiteral("Debe ingresar un Número en la Subpartida de la Posición Arancelaria."),
                  F::Subpartida);
}

bool mercosurBlock(Result& o) {
    return zeroWhenEmpty(
        o, o.entry.mercosur,
        QStringLiteral("Debe ingresar un Número en la Nomenclatura Mercosur de la Posición Arancelaria."),
        F::Mercosur);
}

bool simBlock(Result& o) {
    return zeroWhenEmpty(
        o, o.entry.sim,
        QStringLiteral("Debe ingresar un Número en la Nomenclatura SIM de la Posición Arancelaria."), F::Sim);
}

bool checkLetter(Result& o) {
    // The normalised letter is written back before the emptiness test, so a letter of spaces
    // counts as empty and the caller sees the upper-cased letter.
    o.entry.letra = o.entry.letra.trimmed().toUpper();
    if (o.entry.letra.isEmpty())
        return refuse(o, QStringLiteral("Debe ingresar el Dígito Verificador de la Posición Arancelaria."),
                      F::Letra);
    // Relies on the chapter, subheading, Mercosur and SIM blocks that earlier steps already
    // checked or filled. The position is stored even when the letter then fails.
    o.posicion = positionOf(o.entry);
    // left(11) is the 4+2+2+3 digit blocks without the letter, and those digits are what the
    // letter is verified against.
    return IdentifierChecks::VerificoPosicionArancelaria(o.posicion.left(11), o.entry.letra) ||
           refuse(o, QStringLiteral("El Dígito Verificador de la Posición Arancelaria es Erróneo"), F::Letra);
}

// Voucher fields.

bool country(Result& o) {
    return !blank(o.entry.pais) || refuse(o, QStringLiteral("Debe indicar el País de origen."), F::Pais);
}

bool mercosurCode(Result& o) {
    // All three blocks share one message; only the field differs, so the focus lands on the block
    // that failed.
    const QString message = QStringLiteral("El Nomenclador Común del Mercosur es inválido.");
    // Stops at the first bad block. Blocks before it have already been rewritten to "0" if they
    // were empty.
    if (!zeroWhenEmpty(o, o.entry.ncm1, message, F::Ncm1) ||
        !zeroWhenEmpty(o, o.entry.ncm2, message, F::Ncm2) ||
        !zeroWhenEmpty(o, o.entry.ncm3, message, F::Ncm3))
        return false;
    // For example "8471", "3" and an empty third block give "8471" + "03" + "00" = "84710300".
    o.ncm = filled(o.entry.ncm1, 4) + filled(o.entry.ncm2, 2) + filled(o.entry.ncm3, 2);
    return true;
}

// The lists are built once, on the first call. Deposit is also the fallback for any value outside
// the enum.
const std::vector<Step>& steps(OperationItemKind kind) {
    // Dispatches check identification and description only after the whole tariff position.
    static const std::vector<Step> dispatch = {itemNumber, chapter,     subheading,     mercosurBlock,
                                               simBlock,   checkLetter, identification, description};
    static const std::vector<Step> voucher = {identification, description, country, mercosurCode};
    static const std::vector<Step> deposit = {identification, description};
    switch (kind) {
        case OperationItemKind::Dispatch:
            return dispatch;
        case OperationItemKind::Voucher:
            return voucher;
        case OperationItemKind::Deposit:
            break;
    }
    return deposit;
}

}  // namespace

QString positionOf(const OperationItemEntry& entry) {
    // The blocks give 4+2+2+3 digits, so a one-character letter yields the 12 characters stored as
    // PosicionArancelaria.
    return filled(entry.capitulo, 4) + filled(entry.subpartida, 2) + filled(entry.mercosur, 2) +
           filled(entry.sim, 3) + entry.letra.trimmed().toUpper();
}

QString itemOf(const QString& item) {
    return filled(item, 4);
}

Result run(OperationItemKind kind, const OperationItemEntry& entry) {
    Result result;
    result.entry = entry;
    for (const Step& step : steps(kind)) {
        // Breaking at the first false keeps the first refusal, and the derived fields of later
        // steps stay empty.
        if (!step(result))
            break;
    }
    return result;
}

}  // namespace OperationItemChecks
