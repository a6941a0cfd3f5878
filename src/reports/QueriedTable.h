#pragma once

#include "platform/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class ReferenceData;

// One reference table as the viewer shows it: the grid's columns and the rows of the table's query.
struct QueriedTable {
    struct Column {
        QString caption;
        QString field;  // of the query
        int widthTwips = 0;
        bool centred = false;
        bool visible = true;
    };

    QString name;  // as listed, without "TBL_"
    QList<Column> columns;
    QStringList fields;  // the query's columns
    QList<QVariantList> rows;

    // The grid columns (definoGrilla): "Código" and "Descripción", and "Suma / Resta" when the query has
    // that third field; `previous` is the grid as it stood, whose third column is hidden when unused.
    static QList<Column> definoGrilla(bool withThird, const QList<Column>& previous = {});
    // Reads a listed table through the reference data with its query and sets the grid's columns; the
    // reference data's failure when it cannot.
    static Outcome<QueriedTable> read(const ReferenceData& reference, const QString& name,
                                      const QList<Column>& previous = {});
    // What a table that cannot be read shows: its name over an empty grid.
    static QueriedTable unread(const QString& name, const QList<Column>& previous = {});

    // The cell of a row under a column's field (matched without regard to case); null when absent.
    QVariant cell(int row, const Column& column) const;
};
