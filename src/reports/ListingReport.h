#pragma once

#include "reports/ListingTable.h"
#include "reports/RenderedReport.h"
#include "reports/ReportRows.h"

#include <QFont>
#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QTextDocument;

// A listing drawn row by row with QPainter from the table of its template (see ListingTable): the heading
// row on top of every page, the rows, the totals row once at the end, the text below the table. One measuring
// pass keeps only each row's height and where each page starts; a page's rows are formatted and drawn when
// the page is painted, so memory does not grow with what has been drawn.
//
// Cells keep amounts, numbers, dates, CUITs and codes on one line: a text wider than its cell is drawn in a
// smaller font. Only the cells of the columns named in {{!wrap ...}} wrap, at spaces (a word wider than the
// cell is broken). Captions wrap at spaces only; a caption word wider than its column shrinks that caption.
class ListingReport : public RenderedReport {
  public:
    struct Content {
        ListingTable table;
        ReportRows rows;
        QList<int> decimals;  // of each data column, -1 without a format
        QChar decimalSeparator = QLatin1Char(',');
        QChar thousandsSeparator = QLatin1Char('.');
        QStringList wrapColumns;
        QHash<QString, QString> names;   // formulas and common values by lower-cased name
        QHash<QString, QString> totals;  // total texts by lower-cased column name
        QString before;                  // the rich text above and below the table, already filled in
        QString after;
    };

    ListingReport(QPageLayout::Orientation orientation, const QMarginsF& marginsMillimetres, Content content,
                  PageSection header, PageSection footer);
    ~ListingReport() override;

    // The measuring pass: row heights and page starts. `progress` is called every few hundred rows; false
    // stops it (and the report is not to be used).
    bool layOut(const std::function<bool()>& progress = {});

    int pageCount() const override { return int(m_pages.size()); }
    // What the listing was made of: the table, its rows and the texts around it (for the export).
    const Content& content() const { return m_content; }
    QString bodyText() const override;

    // Where each page starts: the index of the first thing on it (the text above the table when there is
    // one, then the rows, the totals row and the text below). For checks of the page breaking.
    struct PageStart {
        int item = 0;
        double offset = 0;  // into that item, when a row taller than a page goes on from the previous one
    };
    const std::vector<PageStart>& pageStarts() const { return m_pages; }
    int rowCount() const { return int(m_content.rows.rows.size()); }
    double rowHeight(int row) const { return m_heights.at(size_t(firstRowItem() + row)); }
    double headingHeight() const { return m_headingHeight; }
    double pageBodyHeight() const { return bodyHeight(); }
    // Each column's width in layout units, and the text of cell `column` of row `row`.
    double columnWidth(int column) const { return m_widths.at(size_t(column)); }
    QString cellText(int row, int column) const;
    // The font size, in points, a cell of one line is drawn at: smaller than the table's when its text is
    // wider than the cell.
    double cellPoints(const QString& text, int column, bool bold = false) const;

  protected:
    void paintBody(QPainter& painter, int index) const override;

  private:
    // A cell's pieces resolved: a data column, or fixed text.
    struct Piece {
        int column = -1;
        QString text;
    };
    struct ResolvedCell {
        QList<Piece> pieces;
        Qt::Alignment align;
        bool bold = false;
        bool wraps = false;
        int first = 0;  // first column it covers
        int span = 1;
    };
    enum class Kind { Before, Row, Totals, After, EmptyTable };

    Kind kindOf(int item) const;
    int firstRowItem() const { return m_content.before.trimmed().isEmpty() ? 0 : 1; }
    QString textOf(const ResolvedCell& cell, int row) const;
    double cellWidth(const ResolvedCell& cell) const;
    double measure(int item) const;
    double linesHeight(int lines) const;

    struct Fonts;
    void paintHeading(QPainter& painter, Fonts& fonts, double y) const;
    // Draws the cells of a row whose top is at `y`; only its lines between shownTop and shownBottom.
    void paintCells(QPainter& painter, Fonts& fonts, const QList<ResolvedCell>& cells, int row, double y,
                    double height, double shownTop, double shownBottom) const;
    void paintBlock(QPainter& painter, QTextDocument& block, double y, double from, double to) const;

    Content m_content;
    QList<ResolvedCell> m_row;
    QList<ResolvedCell> m_totals;
    std::vector<double> m_widths;
    std::vector<double> m_lefts;
    QFont m_font;       // the table's font at its size, measured against the high-resolution device
    double m_unit = 1;  // layout units per unit of that device
    double m_ascent = 0;
    double m_lineSpacing = 0;
    // The heading: each caption's lines and the share of the table's font size it is drawn at.
    QList<QStringList> m_captionLines;
    QList<double> m_captionScale;
    double m_headingHeight = 0;
    std::unique_ptr<QTextDocument> m_before;
    std::unique_ptr<QTextDocument> m_after;
    std::vector<float> m_heights;  // of each item
    std::vector<PageStart> m_pages;
};
