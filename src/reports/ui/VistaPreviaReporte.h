#pragma once

#include <QAbstractScrollArea>

#include <memory>

class RenderedReport;

// The preview of a report: its pages one under the other on a grey ground, as wide as the area allows.
class VistaPreviaReporte : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit VistaPreviaReporte(QWidget* parent = nullptr);

    void setReport(std::shared_ptr<const RenderedReport> report);
    std::shared_ptr<const RenderedReport> report() const { return m_report; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    double scale() const;
    double pageStep() const;
    void updateScrollBars();

    std::shared_ptr<const RenderedReport> m_report;
};
