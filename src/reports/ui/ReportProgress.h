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
    bool step();
    // Page `page` of `pages` done; false once the user cancelled.
    bool page(int page, int pages);
    // Row `row` of `rows` written (an export); false once the user cancelled.
    bool row(int row, int rows);
    // A new stage with its own text.
    void setStage(const QString& texto);
    bool cancelled() const;

  private:
    bool advance(int hecho, int total, const QString& texto);

    std::unique_ptr<QProgressDialog> m_dialog;
    QString m_stage;
};
