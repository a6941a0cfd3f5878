#pragma once

struct PlanPart;
class QChart;

// The chart of one part of the amortization plan: per fiscal year, bars for the deductions with and without
// the benefit, and a line for the running total of the tax deferred, on one scale in pesos.
namespace PlanChart {

// A new chart (the caller owns it) of the part.
QChart* make(const PlanPart& part);

}  // namespace PlanChart
