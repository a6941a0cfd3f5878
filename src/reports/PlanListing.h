#pragma once

#include "reports/ReportRequest.h"

class AmortizationPlan;

// The amortization plan as a listing of the report runner: one row per fiscal year of each kind and of the
// total, and the items left out named under the table.
namespace PlanListing {

// The template's columns: the part, its fiscal year and the year's figures in cents.
inline constexpr const char* Columns[] = {"Clase",      "Ejercicio",        "ConBeneficio", "SinBeneficio",
                                          "Diferencia", "ImpuestoDiferido", "Acumulado"};

// Hands the plan's rows and its notes (formula Notas: what the plan is of, then each item left out) to the
// request.
void fill(ReportRequest& request, const AmortizationPlan& plan);

}  // namespace PlanListing
