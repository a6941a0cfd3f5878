/*
 * Decides whether a register entry may be stored. firstFailure first runs the shape rules of
 * misshapen (digits only, maximum lengths, a sequence of at most 99), then the ordered list from
 * checks(), and turns the first failure into a refusal that names the control to focus. The list
 * is built once and is also used by emptiesField, which finds a refusal's check again by its
 * message and field. valueOf and filingDate turn the typed text into numbers and yyyymmdd text, so
 * that years and dates can be compared.
 */
#include "application/RegisterChecks.h"

#include "application/Register.h"
#include "shell/KeyFilters.h"
#include "shell/TextRules.h"

#include <functional>

namespace {

constexpr int kFirstYear = 2006;
// In yyyymmdd form and compared as text; since both sides are eight digits, text order is date
// order.
const QString kFirstFilingDate = QStringLiteral("20060501");

// emptyField marks a check whose refusal also empties its field; in the list only the last check
// sets it.
struct Check {
    std::function<bool(const RegisterEntry&, const QDate&)> passes;
    const char* message;
    const char* field;
    bool emptyField = false;
};

// Text made only of blanks counts as not typed.
bool typed(const QString& text) {
    return !trimBlanks(text).isEmpty();
}

// Passes any value other than 0, including the -1 that valueOf gives for text it cannot read.
bool notZero(const QString& number) {
    return RegisterChecks::valueOf(number) != 0;
}

// Empty texts pass: whether a value is required is a check of its own.
bool fromYear(const QString& year) {
    // Earlier checks in the list already refuse empty and zero years, so this one sees a typed
    // number: "2005" fails and "2006" passes.
    return RegisterChecks::valueOf(year) >= kFirstYear;
}

bool possible(const QString& date) {
    // The day and month need two digits: "01/05/2006" parses, while an impossible day such as
    // "31/02/2006" does not.
    return QDate::fromString(date, QStringLiteral("dd/MM/yyyy")).isValid();
}

bool notAfter(const QString& year, const QDate& today) {
    // A year equal to today's year passes; unreadable text gives -1 and passes here as well.
    return RegisterChecks::valueOf(year) <= today.year();
}

const QList<Check>& checks() {
    using E = RegisterEntry;
    using D = QDate;
    // A static local built on the first call; its order is the order of the refusals. A blank
    // filing date passes the "invalid date" check, but filingDate turns it into "00000000", so the
    // next check refuses it as earlier than 05/2006.
    static const QList<Check> list = {
        {[](const E& e, const D&) { return typed(e.combustible); }, "Debe indicar el Tipo de Combustible.",
         RegisterFields::Combustible},
        {[](const E& e, const D&) { return typed(e.inversion); }, "Debe indicar el Tipo de Inversión.",
         RegisterFields::Inversion},
        {[](const E& e, const D&) { return typed(e.promovido); },
         "Debe indicar la marca de Proyecto Promovido.", RegisterFields::Promovido},
        {[](const E& e, const D&) { return typed(e.nroRG); },
         "El N° de Resolución Ministerial debe ser ingresado.", RegisterFields::NroRG},
        {[](const E& e, const D&) { return notZero(e.nroRG); },
         "El N° de Resolución Ministerial no puede ser 0(Cero).", RegisterFields::NroRG},
        {[](const E& e, const D&) { return typed(e.anioRG); },
         "El Año de la Resolución Ministerial debe ser ingresado.", RegisterFields::AnioRG},
        {[](const E& e, const D&) { return notZero(e.anioRG); },
         "El Año de la Resolución Ministerial no puede ser 0(Cero).", RegisterFields::AnioRG},
        {[](const E& e, const D&) { return fromYear(e.anioRG); },
         "El Año de la Resolución Ministerial no puede ser anterior al 2006.", RegisterFields::AnioRG},
        {[](const E& e, const D& today) { return notAfter(e.anioRG, today); },
         "El Año de la Resolución Ministerial no puede ser superior al Año Actual.", RegisterFields::AnioRG},
        {[](const E& e, const D&) { return e.secuencia >= 0; },
         "La secuencia de la solicitud debe ser indicada.", RegisterFields::Secuencia},
        {[](const E& e, const D&) { return e.exp1 == QLatin1String("S01"); },
         "El Primer bloque del N° de Expediente debe ser S01.", RegisterFields::Exp1},
        {[](const E& e, const D&) { return typed(e.exp2); },
         "El Segundo bloque del N° de Expediente debe ser ingresado.", RegisterFields::Exp2},
        {[](const E& e, const D&) { return notZero(e.exp2); },
         "El Segundo bloque del N° de Expediente debe ser distinto a cero.", RegisterFields::Exp2},
        {[](const E& e, const D&) { return typed(e.exp3); },
         "El Año del N° de Expediente debe ser ingresado.", RegisterFields::Exp3},
        {[](const E& e, const D&) { return notZero(e.exp3); },
         "El Año del N° de Expediente no puede ser 0(Cero).", RegisterFields::Exp3},
        {[](const E& e, const D&) { return fromYear(e.exp3); },
         "El Año del N° de Expediente no puede ser anterior al 2006..", RegisterFields::Exp3},
        {[](const E& e, const D& today) { return notAfter(e.exp3, today); },
         "El Año del N° de Expediente no puede ser superior al Año Actual.", RegisterFields::Exp3},
        {[](const E& e, const D&) { return !typed(e.fechaPresentacion) || possible(e.fechaPresentacion); },
         "La Fecha de Presentación en la Secretaría es inválida.", RegisterFields::FechaPresentacion},
        {[](const E& e, const D&) { return RegisterChecks::filingDate(e) >= kFirstFilingDate; },
         "La Fecha de Presentación en la Secretaría no puede ser anterior al 05/2006.",
         RegisterFields::FechaPresentacion},
        {[](const E& e, const D& today) {
             // Both sides are yyyymmdd text, so comparing the text compares the dates, for example
             // "20070315" against today's value.
             return RegisterChecks::filingDate(e) <= today.toString(QStringLiteral("yyyyMMdd"));
         },
         "La Fecha de Presentación en la Secretaría no puede ser mayor a la Fecha Actual.",
         RegisterFields::FechaPresentacion, true},
    };
    return list;
}

struct Shape {
    QString RegisterEntry::*text;
    // Counted in characters of the text as held, blanks included.
    int maxLength;
    const char* field;
};

// The screen's fields take only digits, up to their length; the batch tool's values are held to the same.
std::optional<Refusal> misshapen(const RegisterEntry& entry) {
    static const Shape shapes[] = {
        {&RegisterEntry::nroRG, 4, RegisterFields::NroRG},
        {&RegisterEntry::anioRG, 4, RegisterFields::AnioRG},
        {&RegisterEntry::exp2, 7, RegisterFields::Exp2},
        {&RegisterEntry::exp3, 4, RegisterFields::Exp3},
    };
    for (const Shape& shape : shapes) {
        const QString& text = entry.*shape.text;
        // Empty texts are skipped here; the typed checks in the list refuse them later with their
        // own messages.
        if (text.isEmpty())
            continue;
        // Digits are checked before length, so "12345a" in nroRG is refused as not digits rather
        // than as too long.
        if (!SoloDigitos(text))
            return Refusal{digitsOnlyText(), QString::fromLatin1(shape.field)};
        if (text.size() > shape.maxLength)
            return Refusal{QStringLiteral("Este campo admite como máximo %1 dígitos.").arg(shape.maxLength),
                           QString::fromLatin1(shape.field)};
    }
    // A sequence above 99 gets the same message as one that is not selected; -1 passes here and is
    // refused by the list.
    if (entry.secuencia > 99)
        return Refusal{QStringLiteral("La secuencia de la solicitud debe ser indicada."),
                       QString::fromLatin1(RegisterFields::Secuencia)};
    return std::nullopt;
}

}  // namespace

qint64 RegisterChecks::valueOf(const QString& number) {
    // Blanks are trimmed first, so " 12 " gives 12. Anything over 18 digits gives -1, which keeps
    // every accepted value within qint64.
    const QString trimmed = trimBlanks(number);
    if (!SoloDigitos(trimmed) || trimmed.size() > 18)
        return -1;
    return trimmed.toLongLong();
}

QString RegisterChecks::filingDate(const RegisterEntry& entry) {
    // Text that does not parse as dd/MM/yyyy is passed on as empty, which per the header gives
    // "00000000".
    return possible(entry.fechaPresentacion) ? FechaInvertida(entry.fechaPresentacion, true)
                                             : FechaInvertida(QString(), true);
}

std::optional<Refusal> RegisterChecks::firstFailure(const RegisterEntry& entry, const QDate& today) {
    // Shape refusals come before every listed check: "12a" in nroRG is refused even when the fuel
    // type is missing.
    if (std::optional<Refusal> refusal = misshapen(entry))
        return refusal;
    for (const Check& check : checks()) {
        if (!check.passes(entry, today))
            return Refusal{QString::fromUtf8(check.message), QString::fromLatin1(check.field)};
    }
    return std::nullopt;
}

bool RegisterChecks::emptiesField(const Refusal& refusal) {
    // The match is by message and field text, so any refusal carrying the same texts as the final
    // date check counts as well.
    for (const Check& check : checks()) {
        if (check.emptyField && refusal.message == QString::fromUtf8(check.message) &&
            refusal.field == QLatin1String(check.field))
            return true;
    }
    return false;
}
