#pragma once

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

// The progress window of a report run, with its Cancel button: a moving bar while the report is built, the
// page count while it is printed or written as a PDF file. It shows up only when the run takes a while; the
// window under it keeps answering meanwhile.
class ReportProgress {
  public:
    ReportProgress(QWidget* parent, const QString& texto);
    ~ReportProgress();

    // One more step of an unknown number; false once the user cancelled.
    bool paso();
    // Page `pagina` of `paginas` done; false once the user cancelled.
    bool pagina(int pagina, int paginas);
    // Row `fila` of `filas` written (an export); false once the user cancelled.
    bool fila(int fila, int filas);
    // A new stage with its own text.
    void etapa(const QString& texto);
    bool cancelado() const;

  private:
    bool avance(int hecho, int total, const QString& texto);

    std::unique_ptr<QProgressDialog> m_dialogo;
    QString m_etapa;
};
