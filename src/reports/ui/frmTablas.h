#pragma once

#include "platform/Settings.h"
#include "reports/QueriedTable.h"

#include <QDialog>
#include <QString>

#include <memory>

class MenuControl;
class Messages;
class QComboBox;
class QPushButton;
class QTableWidget;
class ReferenceData;
struct ContextoTrabajo;

// The reference-table viewer: the tables of SI010000.MDB whose names begin with "TBL_", one at a time in a
// read-only grid, and the plain-text printout of the one shown.
class frmTablas : public QDialog {
    Q_OBJECT
  public:
    frmTablas(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
              MenuControl* menu = nullptr, QWidget* parent = nullptr);
    ~frmTablas() override;

    QString Titulo;

    // Sets the caption and the pictures, and shows the window modally.
    void Inicializo();
    // Opens the reference data, lists the tables and shows the first (the window's load).
    void load();
    // Shows a listed table with its query and columns.
    void showTable(const QString& nombre);
    // Prints the table shown (btnImprimir).
    void ImprimoTabla();
    // Saves the table shown as an Excel workbook or a CSV file (btnExportar).
    void exportTable();

    const QueriedTable& table() const { return m_table; }

  private:
    void definoGrilla();
    // The printout's and the export's title: the table shown.
    QString listingTitle() const;
    void showError(int numero, const QString& descripcion);
    void showStatus();

    Messages& m_messages;
    ContextoTrabajo& m_context;
    Settings m_settings;
    MenuControl* m_menu;
    std::unique_ptr<ReferenceData> m_reference;
    QueriedTable m_table;
    QComboBox* m_tables = nullptr;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_exit = nullptr;
};
