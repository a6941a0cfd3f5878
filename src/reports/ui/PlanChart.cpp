#include "reports/ui/PlanChart.h"

#include "operations/AmortizationPlan.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>

QChart* PlanChart::make(const PlanPart& part) {
    auto* chart = new QChart;
    chart->setTitle(
        QStringLiteral("%1: deducciones por ejercicio e impuesto diferido acumulado").arg(part.caption()));
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto* with = new QBarSet(QStringLiteral("Con beneficio"));
    auto* without = new QBarSet(QStringLiteral("Sin beneficio"));
    auto* running = new QLineSeries;
    running->setName(QStringLiteral("Diferido acumulado"));
    running->setPen(QPen(QColor(0xc0, 0x30, 0x30), 2.5));
    QStringList years;
    double low = 0;
    double high = 0;
    for (int i = 0; i < part.years.size(); ++i) {
        const PlanYear& year = part.years.at(i);
        years << QString::number(year.year);
        *with << year.withBenefit;
        *without << year.withoutBenefit;
        running->append(i, year.runningTotal);
        low = std::min({low, year.withBenefit, year.withoutBenefit, year.runningTotal});
        high = std::max({high, year.withBenefit, year.withoutBenefit, year.runningTotal});
    }
    auto* bars = new QBarSeries;
    bars->append(with);
    bars->append(without);
    chart->addSeries(bars);
    chart->addSeries(running);

    auto* axisYears = new QBarCategoryAxis;
    axisYears->append(years);
    axisYears->setTitleText(QStringLiteral("Ejercicio"));
    // Upright, so that every year shows whole however many there are.
    axisYears->setLabelsAngle(-90);
    chart->addAxis(axisYears, Qt::AlignBottom);
    bars->attachAxis(axisYears);
    running->attachAxis(axisYears);
    // One scale in pesos for both, so that the line's zero is the bars' base.
    auto* pesos = new QValueAxis;
    pesos->setTitleText(QStringLiteral("Pesos"));
    // A few cents below zero (what three years at 33.33 % leave) would add a whole step below the bars.
    pesos->setRange(low > -(high - low) / 100 ? 0.0 : low, high);
    pesos->setLabelFormat(QStringLiteral("%.0f"));
    pesos->applyNiceNumbers();
    chart->addAxis(pesos, Qt::AlignLeft);
    bars->attachAxis(pesos);
    running->attachAxis(pesos);
    return chart;
}
