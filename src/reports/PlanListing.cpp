/*
 * Turns an amortization plan into the rows of a report request. Each year of each plan part
 * becomes one row under the names in Columns, with its amounts passed through
 * AmortizationPlan::cents. The plan's notice and its left-out items go to the report as a formula
 * named Notas.
 */
#include "reports/PlanListing.h"

#include "operations/AmortizationPlan.h"
#include "reports/ReportRows.h"

namespace {

// The notes under the table: the plan's notice, then the items it leaves out, one a line.
QString notes(const AmortizationPlan& plan) {
    // The notice is the first line. The heading line and item lines are added only when something
    // is left out, so without left-out items the notes are the notice alone.
    QStringList lines{plan.notice()};
    if (!plan.leftOut.isEmpty()) {
        lines << QStringLiteral("Ítems que quedan fuera del plan por falta de datos:");
        for (const LeftOutItem& item : plan.leftOut)
            lines << QStringLiteral("- ") + item.text();
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

void PlanListing::fill(ReportRequest& request, const AmortizationPlan& plan) {
    auto rows = std::make_shared<ReportRows>();
    for (const char* column : Columns)
        rows->columns << QLatin1String(column);
    for (const PlanPart& part : plan.parts) {
        // Parts with a kind are labelled "code - caption", and others use the caption alone; every
        // year row of the part repeats that label.
        const QString caption =
            part.kind ? QStringLiteral("%1 - %2").arg(part.code(), part.caption()) : part.caption();
        for (const PlanYear& year : part.years)
            rows->rows << QVariantList{caption,
                                       year.year,
                                       AmortizationPlan::cents(year.withBenefit),
                                       AmortizationPlan::cents(year.withoutBenefit),
                                       AmortizationPlan::cents(year.difference),
                                       AmortizationPlan::cents(year.deferred),
                                       AmortizationPlan::cents(year.runningTotal)};
    }
    request.rows = std::move(rows);
    // The notes, joined by newlines, become the single-quoted value of the Notas formula.
    request.formulas << QStringLiteral("Notas='%1'").arg(notes(plan));
}
