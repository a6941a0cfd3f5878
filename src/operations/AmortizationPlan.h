#pragma once

#include "operations/OperationHeaderKind.h"
#include "operations/StoredOperations.h"
#include "platform/Outcome.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Database;
struct ContextoTrabajo;

// One fiscal year of an amortization plan.
struct PlanYear {
    int year = 0;               // the fiscal year, named by the calendar year in which it closes
    double withBenefit = 0;     // the quotas with the benefit deducted in the year
    double withoutBenefit = 0;  // the quotas without it
    double difference = 0;      // withBenefit - withoutBenefit
    double deferred = 0;        // the tax the difference defers (negative: the year pays it back)
    double runningTotal = 0;    // the deferred tax from the first year to this one
};

// The plan of one kind of operation, or of every kind together (no kind).
struct PlanPart {
    std::optional<OperationKind> kind;
    int items = 0;          // the items planned
    double beneficio = 0;   // their stored benefit requested
    QList<PlanYear> years;  // every fiscal year from the first to the last, in order

    // "7", "71" or "72" (the kind's import code), "T" for the total.
    QString code() const;
    // "Comprobantes", "Despachos de importación", "Importación de servicios" or "Total".
    QString caption() const;
};

// An item that cannot be planned, and the captions of the figures it lacks.
struct LeftOutItem {
    QString item;
    QStringList missing;

    // "Comprobante 01 0002-00000123, emisor ..., ítem 2 (TORNO): falta la vida útil".
    QString text() const;
};

// What the accelerated amortization of the application's items means year by year. Each item deducts its
// quota with the benefit (net amount x rate with benefit / 100) for its years of accelerated amortization,
// where it would have deducted its quota without the benefit (net amount x rate without benefit / 100) over
// its useful life; both from the fiscal year of its operation's date. A credit note's amounts are stored
// negative, so it subtracts. The difference times the benefit's tax factor is the tax deferred: it adds up to
// the benefit requested by the last accelerated year and is paid back until the useful life ends.
class AmortizationPlan {
  public:
    // The kinds that have planned items (vouchers, dispatches, deposits, in this order), then the total;
    // empty when no item could be planned.
    QList<PlanPart> parts;
    // The items left out, in stored order.
    QList<LeftOutItem> leftOut;
    // Every stored item, planned or not.
    int storedItems = 0;

    const PlanPart* total() const;

    // The plan of the stored operations, fiscal years closing in `closingMonth` (1 to 12).
    static AmortizationPlan of(const QList<StoredOperation>& operations, int closingMonth);
    // The plan of the context's active application, read from `db`, by the taxpayer's closing month. A failed
    // read is a failure.
    static Outcome<AmortizationPlan> ofApplication(Database& db, const ContextoTrabajo& context);
    // The same plan for the screen and the batch tool, which show nothing for an application without
    // items: then a refusal that says so.
    static Outcome<AmortizationPlan> toShow(Database& db, const ContextoTrabajo& context);

    // The fiscal year a date falls in: the year of the date, or the next one when the date lies after the
    // closing month.
    static int fiscalYear(QDate date, int closingMonth);
    // The closing month of the context's text ("01" to "12"); December for any other text.
    static int closingMonth(const QString& mesCierre);
    // A figure in cents, halves away from zero, never a negative zero: what tables, files and lines show.
    static double cents(double value);
    // The figure with two decimals and a point, as the batch tool prints it.
    static QString centsText(double value);

    // What the user is told when the application has no items, and when none of them can be planned.
    static QString noItems();
    static QString noItemPlanned();
    // The line that says what the plan is of, or why there is none.
    QString notice() const;
};
