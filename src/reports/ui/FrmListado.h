#pragma once

#include "platform/Settings.h"

#include <QDialog>
#include <QString>

class Messages;
class MenuControl;
class QPushButton;
class QWidget;
class ReportPreview;
struct ContextoTrabajo;

// The report runner: previews the report of one kind inside itself and prints it on request. The caller sets
// cTitulo, cTpro and cCuit, then calls Inicializo(), which returns when the user leaves.
class FrmListado : public QDialog {
    Q_OBJECT
  public:
    static constexpr int PanelWidth = 75;  // the button panel on the right, in pixels

    FrmListado(Messages& messages, ContextoTrabajo& context, const Settings& settings,
               MenuControl* menu = nullptr, QWidget* parent = nullptr);

    QString cTitulo;
    QString cTpro;
    QString cCuit;

    // Prepares the window and shows it modally.
    void Inicializo();
    // The preparing part of Inicializo: caption, pictures, the opening message and the size; tests show the
    // window themselves afterwards.
    void prepare();
    // Produces the report of the request: nDestino 0 previews it in the window, 1 prints it.
    void Arma_Reporte(int nDestino);
    void Imprimir();
    // Saves the previewed listing as an Excel workbook or a CSV file (BtnExportar).
    void exportListing();
    // Shows the message of an engine result code; a code without a message shows nothing.
    void errores(int pError);

    bool producing() const { return m_producing; }
    ReportPreview* preview() const { return m_preview; }

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    bool canLeave();
    QString exportName() const;
    void placeControls();
    void showStatus(int mode);

    Messages& m_messages;
    ContextoTrabajo& m_context;
    Settings m_settings;
    MenuControl* m_menu;
    ReportPreview* m_preview = nullptr;
    QWidget* m_panel = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_exit = nullptr;
    bool m_ready = false;
    bool m_producing = false;
};
