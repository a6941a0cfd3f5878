#pragma once

#include "platform/Outcome.h"

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QString>

class QPagedPaintDevice;

// Plain-text pages on A4 paper: positions are character columns and lines of a fixed-pitch font, counted from
// 0 at the top-left corner inside a 10 mm margin, as on a line printer. Headings can be bold and rules run
// across the page. Works on any paged device: the system printer or a PDF writer.
class TextPagePrinter {
  public:
    TextPagePrinter(QPagedPaintDevice& device, double pointSize,
                    QPageLayout::Orientation orientation = QPageLayout::Portrait);
    ~TextPagePrinter();
    TextPagePrinter(const TextPagePrinter&) = delete;
    TextPagePrinter& operator=(const TextPagePrinter&) = delete;

    // Sets up the paper and starts the first page; a failure when the device cannot be painted on.
    Outcome<> begin();
    bool isActive() const { return m_painter.isActive(); }

    // Whole character columns and lines that fit on a page, in the current font.
    int columns() const;
    int lines() const;

    void setBold(bool bold);
    // Changes the size of the text printed from now on; positions keep the grid of the size given at the
    // start.
    void setPointSize(double pointSize);

    void print(int line, int column, const QString& text);
    // A rule across the page width at a line position (3.5 is half-way down line 3).
    void rule(double line);
    bool newPage();
    // The number of the page being printed, from 1.
    int pageNumber() const { return m_page; }
    // Ends the document; false when the device reported a failure.
    bool end();

  private:
    QPagedPaintDevice& m_device;
    QPageLayout::Orientation m_orientation;
    QPainter m_painter;
    QFont m_gridFont;
    QFont m_font;
    double m_columnWidth = 0;
    double m_lineHeight = 0;
    double m_ascent = 0;
    QPointF m_margin;  // device units
    int m_page = 0;
};
