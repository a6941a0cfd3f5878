#pragma once

#include "operations/AmortizationPlan.h"
#include "platform/Settings.h"

#include <QDialog>

class Messages;
class QChart;
class QChartView;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QWidget;
struct ContextoTrabajo;

// "Plan de amortización": the active application's plan, one part at a time (the total or one kind of
// operation) as a table of its fiscal years and as a chart, the items left out named below them. Read-only;
// "Vista previa" shows the whole plan in the listing preview, to print it, save it as PDF or export it.
class AmortizationPlanScreen : public QDialog {
    Q_OBJECT
  public:
    AmortizationPlanScreen(AmortizationPlan plan, Messages& messages, ContextoTrabajo& context,
                           const Settings& settings, QWidget* parent = nullptr);
    ~AmortizationPlanScreen() override;

    // Works out the active application's plan and shows it modally. An application without items is told so,
    // and a failed read is shown, without opening the screen.
    static void open(Messages& messages, ContextoTrabajo& context, const Settings& settings,
                     QWidget* parent = nullptr);

    // Shows the part at `index` of the list (the total first, then each kind) in the table and the chart.
    void showPart(int index);
    // The whole plan in the listing preview (BtnVistaPrevia).
    void preview();

    QTableWidget* table() const { return m_table; }
    QChartView* chartView() const { return m_chart; }

  private:
    void build();
    void fillNotes();
    void replaceChart(QChart* chart);
    // The parts in the list's order.
    QList<const PlanPart*> listed() const;

    AmortizationPlan m_plan;
    Messages& m_messages;
    ContextoTrabajo& m_context;
    Settings m_settings;
    QComboBox* m_parts = nullptr;
    QTableWidget* m_table = nullptr;
    QChartView* m_chart = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_exit = nullptr;
};
