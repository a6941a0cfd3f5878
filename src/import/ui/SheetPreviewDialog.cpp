/*
 * Builds the modal preview shown before a workbook or CSV import: a read-only table of the first
 * mapped rows, the mapping's findings in red when there are any, and Importar and Cancelar
 * buttons. confirm builds the dialog and then either runs it or hands it to a test hook. The
 * template save dialog uses the same hook arrangement. Both hooks are function-local statics that
 * stay in force until they are replaced with an empty function.
 */
#include "import/ui/SheetPreviewDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

std::function<bool(SheetPreviewDialog&)>& previewHook() {
    static std::function<bool(SheetPreviewDialog&)> hook;
    return hook;
}

std::function<QString()>& templateHook() {
    static std::function<QString()> hook;
    return hook;
}

QTableWidget* previewTable(const SheetRecords::Preview& preview, QWidget* parent) {
    // The table's size comes from the preview itself: one row per previewed row and one column per
    // caption.
    auto* table = new QTableWidget(int(preview.rows.size()), int(preview.captions.size()), parent);
    table->setObjectName(QStringLiteral("tblVistaPrevia"));
    table->setHorizontalHeaderLabels(preview.captions);
    QStringList rows;
    for (const qint64 number : preview.numbers)
        rows << QStringLiteral("Fila %1").arg(number);
    table->setVerticalHeaderLabels(rows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setWordWrap(false);
    // Each row fills only as many cells as it has values, so a shorter row leaves its remaining
    // cells empty.
    for (int r = 0; r < preview.rows.size(); ++r)
        for (int c = 0; c < preview.rows.at(r).size(); ++c)
            table->setItem(r, c, new QTableWidgetItem(preview.rows.at(r).at(c)));
    return table;
}

}  // namespace

SheetPreviewDialog::SheetPreviewDialog(const SheetRecords::Preview& preview, const QString& path,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SheetPreviewDialog"));
    // MainWindowHelp::pageFor finds this property on the dialog or any of its children, so help
    // asked for here opens the import window's page.
    setProperty("helpPage", QStringLiteral("FrmImportacion.html"));
    setWindowTitle(QStringLiteral("Vista previa de la importación"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Primeras filas de %1 tal como se leerán en cada campo (códigos con sus ceros, fechas "
                       "ddmmaaaa, importes en centavos y porcentajes en centésimos):")
            .arg(QFileInfo(path).fileName()),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addWidget(previewTable(preview, this));
    // The findings label is added only when the mapping reported something, so a preview with no
    // findings shows just the table and the buttons.
    if (!preview.findings.isEmpty()) {
        auto* found = new QLabel(QStringLiteral("Observaciones:\n") + preview.findings.join(u'\n'), this);
        found->setObjectName(QStringLiteral("lblObservaciones"));
        found->setWordWrap(true);
        found->setStyleSheet(QStringLiteral("color: #a00000"));
        layout->addWidget(found);
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Importar"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("btnImportar"));
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(960, 360);
}

bool SheetPreviewDialog::confirm(const SheetRecords::Preview& preview, const QString& path, QWidget* parent) {
    // The dialog is built before the hook is consulted, so a test gets the same widgets, labels
    // and table a user would see.
    SheetPreviewDialog dialog(preview, path, parent);
    if (previewHook())
        return previewHook()(dialog);
    return dialog.exec() == QDialog::Accepted;
}

void SheetPreviewDialog::setHook(std::function<bool(SheetPreviewDialog&)> hook) {
    previewHook() = std::move(hook);
}

namespace TemplateFileDialog {

QString choose(QWidget* parent, const QString& suggested) {
    if (templateHook())
        return templateHook()().trimmed();
    // Only the .xlsx type is offered in the save dialog.
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Guardar plantilla"), suggested,
                                        QStringLiteral("Libro de Excel (*.xlsx)"))
        .trimmed();
}

void setHook(std::function<QString()> hook) {
    templateHook() = std::move(hook);
}

}  // namespace TemplateFileDialog
