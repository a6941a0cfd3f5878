/*
 * Builds a year-by-year amortization plan from an application's stored operations. Each item with
 * a valid date, a nonzero net amount, both rates and whole years is added to its kind's Gathered
 * and to a shared one; items that lack any of these go to leftOut instead. The Gathered values
 * then become PlanParts in the order of kKinds, with the total always appended last. total() and
 * notice() rely on that order. ofApplication reads the operations before planning, and toShow also
 * refuses an application that has no items.
 */
#include "operations/AmortizationPlan.h"

#include "operations/Amortization.h"
#include "operations/OperationHeaderRules.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationKey.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

// A useful life or a number of years is typed with two digits.
constexpr double kMostYears = 99;

// The order in which parts are listed; kinds absent from the operations are skipped.
constexpr std::array<OperationKind, 3> kKinds = {OperationKind::Vouchers, OperationKind::Dispatches,
                                                 OperationKind::Deposits};

// What the items of one part deduct each fiscal year: with the benefit and without it.
struct Deductions {
    double with = 0;
    double without = 0;
};
using YearMap = std::map<int, Deductions>;

struct Gathered {
    YearMap years;
    int items = 0;
    double beneficio = 0;
};

// Years must be whole numbers from 1 to 99: 2.5, 0 and 100 all fail.
bool wholeYears(double value) {
    return value >= 1 && value <= kMostYears && std::floor(value) == value;
}

QDate operationDate(const QString& fecha) {
    // A stored date of "15092023" reads as 15 September 2023; any other shape gives an invalid
    // date.
    return QDate::fromString(fecha.trimmed(), QStringLiteral("ddMMyyyy"));
}

// The captions of the figures an item lacks for the plan; empty when it has them all.
QStringList missingFigures(const OperationItemRow& item, const QDate& date) {
    QStringList missing;
    if (!date.isValid())
        missing << QStringLiteral("la fecha de la operación");
    // Only zero counts as missing, because a credit note's net amount is negative.
    if (item.neto == 0)
        missing << QStringLiteral("el importe neto");
    // Written as a negated comparison so that a NaN rate also counts as missing.
    if (!(item.tasaSin > 0))
        missing << QStringLiteral("el % de amortización sin beneficio");
    if (!(item.tasaCon > 0))
        missing << QStringLiteral("el % de amortización con beneficio");
    if (!wholeYears(item.vida))
        missing << QStringLiteral("la vida útil");
    if (!wholeYears(item.anios))
        missing << QStringLiteral("los años de amortización con beneficio");
    return missing;
}

// The item's quotas, from its first fiscal year: with the benefit for its years, without it for its life.
void addItem(YearMap& years, const OperationItemRow& item, int firstYear) {
    // Both values are whole numbers here, because missingFigures has already passed them.
    const int accelerated = int(item.anios);
    const int life = int(item.vida);
    const double with = Amortization::cuota(item.neto, item.tasaCon);
    const double without = Amortization::cuota(item.neto, item.tasaSin);
    // The loop runs over the longer of the two spans. With anios 3 and vida 10, years k 0 to 2
    // take both quotas and years 3 to 9 take only the quota without benefit.
    for (int k = 0; k < std::max(accelerated, life); ++k) {
        Deductions& year = years[firstYear + k];
        if (k < accelerated)
            year.with += with;
        if (k < life)
            year.without += without;
    }
}

// Every year from the first to the last, with the difference, the tax it defers and its running total.
QList<PlanYear> planYears(const YearMap& years) {
    QList<PlanYear> plan;
    if (years.empty())
        return plan;
    double running = 0;
    // Years with no deductions inside the range still get a row of zeros, so the running total is
    // carried through them.
    for (int year = years.begin()->first; year <= years.rbegin()->first; ++year) {
        const auto found = years.find(year);
        const Deductions deductions = found == years.end() ? Deductions{} : found->second;
        PlanYear row;
        row.year = year;
        row.withBenefit = deductions.with;
        row.withoutBenefit = deductions.without;
        row.difference = deductions.with - deductions.without;
        row.deferred = row.difference * Amortization::TaxFactor;
        running += row.deferred;
        row.runningTotal = running;
        plan << row;
    }
    return plan;
}

PlanPart partOf(std::optional<OperationKind> kind, const Gathered& gathered) {
    return {kind, gathered.items, gathered.beneficio, planYears(gathered.years)};
}

// "a", "a y b", "a, b y c".
QString listed(const QStringList& texts) {
    // No texts give "", and one text gives that text alone.
    if (texts.size() < 2)
        return texts.join(QString());
    return texts.mid(0, texts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") + texts.last();
}

}  // namespace

QString PlanPart::code() const {
    return kind ? OperationHeaderKind::of(*kind).importKind : QStringLiteral("T");
}

QString PlanPart::caption() const {
    if (!kind)
        return QStringLiteral("Total");
    // Deposits, and any value the switch does not name, fall through to the last caption.
    switch (*kind) {
        case OperationKind::Vouchers:
            return QStringLiteral("Comprobantes");
        case OperationKind::Dispatches:
            return QStringLiteral("Despachos de importación");
        case OperationKind::Deposits:
            break;
    }
    return QStringLiteral("Importación de servicios");
}

QString LeftOutItem::text() const {
    // One missing figure gives "falta" and several give "faltan", as in "ítem 2: faltan a y b".
    return QStringLiteral("%1: %2 %3")
        .arg(item, missing.size() > 1 ? QStringLiteral("faltan") : QStringLiteral("falta"), listed(missing));
}

const PlanPart* AmortizationPlan::total() const {
    // The total is the last part whenever parts is not empty, because of() appends it after the
    // kinds.
    return parts.isEmpty() ? nullptr : &parts.last();
}

AmortizationPlan AmortizationPlan::of(const QList<StoredOperation>& operations, int closingMonth) {
    AmortizationPlan plan;
    std::map<OperationKind, Gathered> byKind;
    Gathered all;
    for (const StoredOperation& operation : operations) {
        const OperationKind kind = OperationHeaderRules::kindOf(operation.header.TipoComprobante);
        const QDate date = operationDate(operation.header.FechaComprobante);
        const QString name = StoredOperations::operationName(kind, operation.header);
        int ordinal = 0;
        for (const OperationItemRow& item : operation.items) {
            // The ordinal counts every item of the operation, including left-out ones, so names
            // match the stored position.
            ++ordinal;
            ++plan.storedItems;
            const QStringList missing = missingFigures(item, date);
            if (!missing.isEmpty()) {
                plan.leftOut << LeftOutItem{StoredOperations::itemName(name, ordinal, item), missing};
                continue;
            }
            const int firstYear = fiscalYear(date, closingMonth);
            // Each planned item adds to its kind and to the total, so the total's years are the
            // sum of the kinds'.
            for (Gathered* part : {&byKind[kind], &all}) {
                addItem(part->years, item, firstYear);
                ++part->items;
                part->beneficio += item.beneficio;
            }
        }
    }
    for (OperationKind kind : kKinds)
        if (const auto found = byKind.find(kind); found != byKind.end())
            plan.parts << partOf(kind, found->second);
    // Skipped when no item was planned, which leaves parts empty.
    if (all.items > 0)
        plan.parts << partOf(std::nullopt, all);
    return plan;
}

Outcome<AmortizationPlan> AmortizationPlan::ofApplication(Database& db, const ContextoTrabajo& context) {
    const ApplicationKey key{context.CuitInformante, context.NroExpedienteActivo, context.RgMEPActivo};
    const Outcome<QList<StoredOperation>> operations = StoredOperations::read(db, key);
    if (!operations.ok()) {
        const Failure& failure = operations.failure();
        // Keeps the read failure's number and origin and prefixes its text.
        return Failure{failure.number, failure.origin,
                       QStringLiteral("No se pudieron leer los ítems para armar el plan de amortización: %1")
                           .arg(failure.text)};
    }
    return of(operations.value(), closingMonth(context.MesCierre));
}

int AmortizationPlan::fiscalYear(QDate date, int closingMonth) {
    // With closing month 6, a date in September 2023 falls in fiscal year 2024, and one in June
    // 2023 falls in 2023.
    return date.month() > closingMonth ? date.year() + 1 : date.year();
}

int AmortizationPlan::closingMonth(const QString& mesCierre) {
    bool number = false;
    const int month = mesCierre.trimmed().toInt(&number);
    // " 6 " gives 6, while "13", "" or "ab" give 12.
    return number && month >= 1 && month <= 12 ? month : 12;
}

double AmortizationPlan::cents(double value) {
    const double rounded = std::round(value * 100.0) / 100.0;
    // -0.004 rounds to a negative zero, which compares equal to 0, so 0.0 is returned instead.
    return rounded == 0 ? 0.0 : rounded;
}

QString AmortizationPlan::centsText(double value) {
    return QString::number(cents(value), 'f', 2);
}

Outcome<AmortizationPlan> AmortizationPlan::toShow(Database& db, const ContextoTrabajo& context) {
    Outcome<AmortizationPlan> plan = ofApplication(db, context);
    // An application whose items were all left out is still returned, and notice() explains it.
    if (plan.ok() && plan->storedItems == 0)
        return Refusal{noItems(), QString()};
    return plan;
}

QString AmortizationPlan::noItems() {
    return QStringLiteral("La solicitud no tiene ítems: no hay plan de amortización que mostrar.");
}

QString AmortizationPlan::noItemPlanned() {
    return QStringLiteral("Ningún ítem de la solicitud tiene todos los datos que el plan necesita.");
}

QString AmortizationPlan::notice() const {
    if (storedItems == 0)
        return noItems();
    if (parts.isEmpty())
        return noItemPlanned();
    // total() is never null here, because a non-empty parts always ends with the total.
    const PlanPart& whole = *total();
    return QStringLiteral("%1 de %2 ítems en el plan.").arg(whole.items).arg(storedItems);
}
