/*
 * Shows an amortization plan as a read-only dialog, one part at a time. The combo box lists the
 * plan's total, when it has one, followed by every part that has a kind. Choosing an entry refills
 * the table of years and replaces the chart. open() reads the plan from the working database first
 * and only builds the screen when the read succeeds. Vista previa hands the whole plan to the
 * listing runner.
 */
#include "reports/ui/AmortizationPlanScreen.h"

#include "platform/Messages.h"
#include "reports/ReportText.h"
#include "reports/WorkingDatabase.h"
#include "reports/ui/ListingMenu.h"
#include "reports/ui/PlanChart.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/ScreenProcedures.h"
#include "startup/ContextoTrabajo.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// The number of headings sets the table's column count. build() sizes column 0 from the first
// heading and every other column from kWidestFigure.
const QStringList kHeadings = {QStringLiteral("Ejercicio"),     QStringLiteral("Con beneficio"),
                               QStringLiteral("Sin beneficio"), QStringLiteral("Diferencia"),
                               QStringLiteral("Imp. diferido"), QStringLiteral("Acumulado")};
// The widest figure a column shows, so that every column fits without scrolling sideways.
const QString kWidestFigure = QStringLiteral("-999.999.999,99");

// Vertical centring is always added to the alignment the caller gives. The table takes ownership
// of the item once it is passed to setItem.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

}  // namespace

AmortizationPlanScreen::AmortizationPlanScreen(AmortizationPlan plan, Messages& messages,
                                               ContextoTrabajo& context, const Settings& settings,
                                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_plan(std::move(plan)),
      m_messages(messages),
      m_context(context),
      m_settings(settings) {
    // build() has to run before fillNotes(), because m_notes is created there. showPart(0) is
    // called directly because the combo's first item is added before its signal is connected.
    setObjectName(QStringLiteral("frmPlanAmortizacion"));
    setProperty("helpPage", QStringLiteral("frmPlanAmortizacion.html"));
    setWindowTitle(QStringLiteral("Plan de amortización"));
    build();
    fillNotes();
    showPart(0);
}

AmortizationPlanScreen::~AmortizationPlanScreen() = default;

void AmortizationPlanScreen::build() {
    m_parts = new QComboBox(this);
    m_parts->setObjectName(QStringLiteral("cmbClase"));
    // Items are added in listed() order, so a combo index is also a showPart index. A part whose
    // kind is set shows its caption and code, and a part without one shows its caption alone.
    for (const PlanPart* part : listed())
        m_parts->addItem(part->kind ? QStringLiteral("%1 (%2)").arg(part->caption(), part->code())
                                    : part->caption());
    auto* partsLabel = new QLabel(QStringLiteral("&Clase de operación:"), this);
    partsLabel->setBuddy(m_parts);

    m_table = new QTableWidget(0, int(kHeadings.size()), this);
    m_table->setObjectName(QStringLiteral("grdPlan"));
    m_table->setHorizontalHeaderLabels(kHeadings);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    // Each figure column is the width of "-999.999.999,99" plus 16 pixels of padding.
    const int figureWidth = m_table->fontMetrics().horizontalAdvance(kWidestFigure) + 16;
    // The minimum width is the two frames, plus a vertical scroll bar, plus 4 spare pixels, plus
    // every column. With a 1-pixel frame, a 16-pixel scroll bar, an 80-pixel first column and
    // 110-pixel figures: 2+16+4+80+5×110 = 652.
    int tableWidth =
        2 * m_table->frameWidth() + m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    for (int column = 0; column < kHeadings.size(); ++column) {
        const int width =
            column == 0 ? m_table->fontMetrics().horizontalAdvance(kHeadings.at(0)) + 24 : figureWidth;
        m_table->setColumnWidth(column, width);
        tableWidth += width;
    }
    m_table->setMinimumWidth(tableWidth);
    auto* tableLabel = new QLabel(QStringLiteral("&Ejercicios:"), this);
    tableLabel->setBuddy(m_table);

    m_chart = new QChartView(this);
    m_chart->setObjectName(QStringLiteral("chtPlan"));
    m_chart->setRenderHint(QPainter::Antialiasing);
    m_chart->setMinimumSize(520, 400);
    m_chart->setFocusPolicy(Qt::NoFocus);

    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("txtNotas"));
    m_notes->setReadOnly(true);
    m_notes->setMaximumHeight(90);
    m_notes->setTabChangesFocus(true);
    auto* notesLabel = new QLabel(QStringLiteral("&Notas:"), this);
    notesLabel->setBuddy(m_notes);

    m_preview = captionButton(this, QStringLiteral("BtnVistaPrevia"), QStringLiteral("&Vista previa"));
    m_exit = captionButton(this, QStringLiteral("BtnSalir"), QStringLiteral("&Salir"));
    // Only m_plan.parts is checked, so a plan with a total but no parts still keeps Vista previa
    // disabled.
    m_preview->setEnabled(!m_plan.parts.isEmpty());

    auto* top = new QHBoxLayout;
    top->addWidget(partsLabel);
    top->addWidget(m_parts);
    top->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(tableLabel);
    left->addWidget(m_table);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addWidget(m_chart, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_preview);
    buttons->addWidget(m_exit);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(middle, 1);
    all->addWidget(notesLabel);
    all->addWidget(m_notes);
    all->addLayout(buttons);
    resize(1180, 660);

    setTabOrder(m_parts, m_table);
    setTabOrder(m_table, m_notes);
    setTabOrder(m_notes, m_preview);
    setTabOrder(m_preview, m_exit);
    // The signal is connected after the combo is filled. The first addItem changes the current
    // index, and that would otherwise call showPart before m_table and m_chart exist.
    connect(m_parts, &QComboBox::currentIndexChanged, this, &AmortizationPlanScreen::showPart);
    connect(m_preview, &QPushButton::clicked, this, &AmortizationPlanScreen::preview);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::accept);
}

// The total comes first, when the plan has one, followed only by parts whose kind is set. The
// pointers refer into m_plan and stay valid for as long as m_plan is not changed.
QList<const PlanPart*> AmortizationPlanScreen::listed() const {
    QList<const PlanPart*> parts;
    if (const PlanPart* total = m_plan.total())
        parts << total;
    for (const PlanPart& part : m_plan.parts)
        if (part.kind)
            parts << &part;
    return parts;
}

void AmortizationPlanScreen::fillNotes() {
    // The plan's notice is the first line, followed by one line for each left-out item.
    QStringList lines{m_plan.notice()};
    for (const LeftOutItem& item : m_plan.leftOut)
        lines << QStringLiteral("Fuera del plan: ") + item.text();
    m_notes->setPlainText(lines.join(QLatin1Char('\n')));
}

void AmortizationPlanScreen::showPart(int index) {
    const QList<const PlanPart*> parts = listed();
    // Rows are cleared first. An out-of-range index, such as -1 from an emptied combo or any index
    // when listed() is empty, leaves an empty table and a blank chart.
    m_table->setRowCount(0);
    if (index < 0 || index >= parts.size()) {
        replaceChart(new QChart);
        return;
    }
    const PlanPart& part = *parts.at(index);
    m_table->setRowCount(int(part.years.size()));
    const Qt::Alignment right = Qt::AlignRight;
    for (int row = 0; row < part.years.size(); ++row) {
        const PlanYear& year = part.years.at(row);
        m_table->setItem(row, 0, cell(QString::number(year.year), Qt::AlignHCenter));
        int column = 1;
        // The five figures fill columns 1 to 5 in the order of kHeadings. Each one goes through
        // AmortizationPlan::cents and is written with two decimals, using the context's decimal
        // and thousands separators.
        for (double figure :
             {year.withBenefit, year.withoutBenefit, year.difference, year.deferred, year.runningTotal})
            m_table->setItem(row, column++,
                             cell(ReportText::number(AmortizationPlan::cents(figure), 2,
                                                     m_context.SeparadorDecimal, m_context.SeparadorMiles),
                                  right));
    }
    replaceChart(PlanChart::make(part));
}

void AmortizationPlanScreen::replaceChart(QChart* chart) {
    // The view gives up its old chart without deleting it.
    QChart* previous = m_chart->chart();
    m_chart->setChart(chart);
    // The old chart is deleted only after the new one is set, so the view never refers to a freed
    // chart.
    delete previous;
}

void AmortizationPlanScreen::preview() {
    // No MenuControl is passed, so the runner opened for the plan updates no status text.
    ListingMenu::previewPlan(m_messages, m_context, m_settings, this);
}

void AmortizationPlanScreen::open(Messages& messages, ContextoTrabajo& context, const Settings& settings,
                                  QWidget* parent) {
    // The database is opened inside a block so that it is closed before the modal screen runs. A
    // failed open is passed on as the plan's outcome, and its message is shown below.
    Outcome<AmortizationPlan> plan = Failure{};
    {
        const Outcome<WorkingDatabase> base = WorkingDatabase::open(context, settings);
        plan =
            base.ok() ? AmortizationPlan::toShow(base->database(), context) : base.passOn<AmortizationPlan>();
    }
    // A refusal is shown as information and any other failure as an error. In both cases no screen
    // is built.
    if (plan.refused()) {
        messages.MuestroInformacion(plan.message());
        return;
    }
    if (!plan.ok()) {
        messages.MuestroError(plan.message());
        return;
    }
    AmortizationPlanScreen screen(std::move(plan.value()), messages, context, settings, parent);
    // Any override cursor is restored before the modal loop starts, so the dialog does not appear
    // under a wait cursor.
    QApplication::restoreOverrideCursor();
    ScreenOpener::exec(screen);
}
