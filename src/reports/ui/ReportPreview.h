#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QList>

#include <memory>

class RenderedReport;

// The preview of a report: its pages one under the other on a grey ground, as wide as the area allows. Only
// the pages in sight are drawn, when they come into sight; the last few drawn are kept as pictures so that
// scrolling back and forth does not draw them again.
class ReportPreview : public QAbstractScrollArea {
    Q_OBJECT
  public:
    static constexpr int KeptPages = 4;

    explicit ReportPreview(QWidget* parent = nullptr);

    void setReport(std::shared_ptr<const RenderedReport> report);
    std::shared_ptr<const RenderedReport> report() const { return m_report; }

    // Scrolls so that page `index` (from 0) is at the top.
    void showPage(int index);
    // The pages whose pictures are kept, the latest drawn first.
    QList<int> keptPages() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    double scale() const;
    double pageStep() const;
    void updateScrollBars();
    const QImage& pageImage(int index, const QSize& size, double scale);

    std::shared_ptr<const RenderedReport> m_report;
    struct KeptPage {
        int index;
        QImage image;
    };
    QList<KeptPage> m_kept;
};
