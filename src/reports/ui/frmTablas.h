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
    void cargo();
    // Shows a listed table with its query and columns.
    void muestroTabla(const QString& nombre);
    // Prints the table shown (btnImprimir).
    void ImprimoTabla();
    // Saves the table shown as an Excel workbook or a CSV file (btnExportar).
    void ExportoTabla();

    const QueriedTable& tabla() const { return m_tabla; }

  private:
    void definoGrilla();
    // The printout's and the export's title: the table shown.
    QString tituloListado() const;
    void muestroError(int numero, const QString& descripcion);
    void muestroEstado();

    Messages& m_messages;
    ContextoTrabajo& m_context;
    Settings m_settings;
    MenuControl* m_menu;
    std::unique_ptr<ReferenceData> m_referencia;
    QueriedTable m_tabla;
    QComboBox* m_tablas = nullptr;
    QTableWidget* m_grilla = nullptr;
    QPushButton* m_imprimir = nullptr;
    QPushButton* m_exportar = nullptr;
    QPushButton* m_salir = nullptr;
};
