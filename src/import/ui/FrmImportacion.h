#pragma once

#include "import/ImportEngine.h"
#include "import/WorkingDesign.h"
#include "platform/Settings.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class ImportProgressBar;
class DisenioModel;
class MenuControl;
class Messages;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;
class QWidget;
struct ContextoTrabajo;

// The import window of one kind: the record design in a grid where only the start positions can be edited,
// the file button that checks and saves the design and imports a file, the design's printout, and the
// progress of a run in the status bar with a button that cancels it. The working copy of the design lives as
// long as the window.
class FrmImportacion : public QDialog {
    Q_OBJECT
  public:
    // cTitulo is the caption; cTpro the kind code "7", "71" or "72". Creates the working copy.
    FrmImportacion(const QString& cTitulo, const QString& cTpro, ContextoTrabajo& contexto,
                   Messages& messages, const Settings& settings, MenuControl* menu = nullptr,
                   QWidget* parent = nullptr);
    ~FrmImportacion() override;

    // The factory the operation-header screens open the window with: the window, ready to be shown modally.
    using Factory = std::function<std::unique_ptr<QDialog>(const QString& cTitulo, const QString& cTpro,
                                                           QWidget* parent)>;
    static Factory factory(ContextoTrabajo& contexto, Messages& messages, const Settings& settings,
                           MenuControl* menu = nullptr);

    const QString cTitulo;
    const QString cTpro;

    // Restores the normal pointer and shows the window modally.
    void Inicializo();

    // btnExaminar: choose a file, check and save the design, import.
    void Examino();
    // btnImprimir.
    void ImprimoDisenio();
    // btnPlantilla: writes the workbook to fill for the kind where the user chooses.
    void GuardoPlantilla();
    // BtnSalir: closes the window; the working copy is dropped.
    void Salgo();
    // btnCancelar, shown while a file is read: the run stops at the next line and is rolled back.
    void Cancelo();

    // The grid's start-position edit, as the grid's editor commits it.
    void editoDesde(int row, const QString& typed);
    // Beginning to edit another column.
    void rechazoColumna();

    DisenioModel* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }

  protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

  private:
    void cargoGrilla();
    // Wide enough for every column's caption and values.
    void fitToDesign();
    void muestroEstado();
    void ubicoPaneles();
    void muestroProgreso(const ImportEngine::Progress& progress);
    // While a run goes on, only the cancel button answers.
    void habilitoDuranteImportacion(bool importando);
    void listoErrores(const QString& archivo);
    // A workbook or CSV file is shown as it maps to the fields first: false when the user does not go on.
    bool confirmoPlanilla(const QString& archivo, ImportKind tipo);
    void dropWorkingCopy();

    ContextoTrabajo& m_context;
    Messages& m_messages;
    Settings m_settings;
    MenuControl* m_menu;
    std::unique_ptr<WorkingDesign> m_design;
    bool m_copyExists = false;

    DisenioModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_examinar = nullptr;
    QPushButton* m_plantilla = nullptr;
    QLineEdit* m_archivo = nullptr;
    QPushButton* m_imprimir = nullptr;
    QPushButton* m_salir = nullptr;
    QPushButton* m_cancelar = nullptr;
    QStatusBar* m_estado = nullptr;
    QLabel* m_panel1 = nullptr;
    QLabel* m_panel2 = nullptr;
    ImportProgressBar* m_barra = nullptr;
    qint64 m_ultimoDibujo = -1;
    bool m_importando = false;
    bool m_cancelado = false;
};
