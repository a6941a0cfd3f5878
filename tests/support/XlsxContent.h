#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// What a written workbook's first sheet holds, read back from its XML with `unzip -p`: each cell's kind
// (text, number or formula), its text or value and its number format, the frozen rows and the column widths.
struct XlsxContent {
    struct Cell {
        enum class Kind { Text, Number, Formula } kind = Kind::Text;
        QString text;      // a text cell's text, a formula's formula
        double value = 0;  // a number's value, a formula's stored result
        QString format;    // the number format code ("General" without one)
    };

    bool read = false;
    QString sheetName;
    QHash<QString, Cell> cells;  // by reference, "A1"
    int frozenRows = 0;
    QHash<int, double> widths;  // by column from 1

    static XlsxContent load(const QString& path);

    // The texts of every cell, in no particular order.
    QStringList texts() const;
    bool has(const QString& reference) const { return cells.contains(reference); }
    Cell at(int row, int column) const;  // both from 0
    static QString reference(int row, int column);
};
