#pragma once

#include "filing/FilingWriter.h"
#include "filing/FilingWritten.h"
#include "filing/MediaOutput.h"

#include <QDialog>

class QFrame;
class QLabel;
struct ContextoTrabajo;

// The small progress window of the filing file: on activation it writes the file (FilingWriter, the
// GeneroPresentacion of the active application), shows the progress on its bar after each record, and closes.
// The generation dialog sets nCantidadR2 and nDestinado, calls Inicializo() and reads outcome().
class FrmCreacion : public QDialog {
    Q_OBJECT
  public:
    explicit FrmCreacion(ContextoTrabajo& context, QWidget* parent = nullptr);

    double nCantidadR2 = 0;  // the application's item count
    double nDestinado = 0;   // benefit total + both quota totals

    // Puts the pictures on the window, restores the normal pointer and shows it modally (ScreenOpener);
    // returns when the file is written or the generation has failed.
    void Inicializo();

    // What the generation came to (a refusal or failure carries its message; nothing is left behind).
    const Outcome<FilingWritten>& outcome() const { return m_result; }
    // The writer, for a test to set its verification component and clock.
    FilingWriter& writer() { return m_writer; }
    // Told the current time after every record, for the main window's clock panel.
    void setLineTime(MediaOutput::LineTime lineTime) { m_lineTime = std::move(lineTime); }

    // Shows progress nReg of nMaximo: the percentage on the label over the bar, the bar filled that far, and
    // the current time on the main window's clock panel. Out of range values only beep.
    void actBarra(int nReg, int nMaximo);

    bool writing() const { return m_writing; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void Cfg_Barra2();
    void generate();

    ContextoTrabajo& m_context;
    FilingWriter m_writer;
    MediaOutput::LineTime m_lineTime;
    Outcome<FilingWritten> m_result;
    QLabel* m_porcentaje = nullptr;
    QFrame* m_barra = nullptr;
    bool m_writing = false;
    bool m_generated = false;
};
