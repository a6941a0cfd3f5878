#pragma once

#include "platform/Outcome.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// The table of a listing template ({{!layout rows}}), read from the body's rich text so that the template
// stays the one place where captions, widths, alignments and the totals row are written:
//
//   text before the table (optional, rich text)
//   <table cellpadding="2" style="border-color:#b0b0b0; font-size:6pt">
//   <thead><tr style="background-color:#e6e6e6"><th width="5%">Caption</th>...</tr></thead>
//   {{#rows}}<tr><td align="right">{{Column}}</td>...</tr>{{/rows}}
//   {{#totals}}<tr style="background-color:#f2f2f2"><td colspan="3"><b>Totales</b></td>...</tr>{{/totals}}
//   </table>
//   text after the table (optional, rich text: it may use {{count}}, {{^rows}}...{{/rows}} and the formulas)
//
// A cell holds literal text and {{Name}} references; <b> makes it bold. Widths are shares of the page width.
struct ListingTable {
    // A piece of a cell: literal text, or the value of a column, formula or common name.
    struct Part {
        QString text;
        bool reference = false;
    };
    struct Cell {
        QList<Part> parts;
        Qt::Alignment align = Qt::AlignLeft;
        bool bold = false;
        int span = 1;
    };
    struct Column {
        QString caption;
        double share = 0;  // of the table's width, the shares adding up to 1
    };

    QString before;  // rich text above the table
    QString after;   // rich text below it
    QList<Column> columns;
    QList<Cell> row;     // one per column
    QList<Cell> totals;  // empty when the template has no totals row
    QColor headingBackground;
    QColor totalsBackground;
    QColor gridColor{0xb0, 0xb0, 0xb0};
    double fontPoints = 8;
    double padding = 2;  // layout units

    // Reads the body of a template; a failure (20525) says how it is not such a table.
    static Outcome<ListingTable> parse(const QString& body);
};
