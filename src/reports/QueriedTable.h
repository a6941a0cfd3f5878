#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class ReferenceData;

// One reference table as the viewer shows it: the grid's columns and the rows of the table's query.
struct QueriedTable {
    struct Columna {
        QString titulo;  // caption
        QString campo;   // field of the query
        int anchoTwips = 0;
        bool centrada = false;
        bool visible = true;
    };

    QString nombre;  // as listed, without "TBL_"
    QList<Columna> columnas;
    QStringList campos;  // the query's columns
    QList<QVariantList> filas;
    QString error;  // empty when the table was read

    // The grid columns (definoGrilla): "Código" and "Descripción", and "Suma / Resta" when the query has
    // that third field; `anterior` is the grid as it stood, whose third column is hidden when unused.
    static QList<Columna> definoGrilla(bool conTercera, const QList<Columna>& anterior = {});
    // Reads a listed table through the reference data with its query and sets the grid's columns.
    static QueriedTable leo(const ReferenceData& referencia, const QString& nombre,
                            const QList<Columna>& anterior = {});

    // The cell of a row under a column's field (matched without regard to case); null when absent.
    QVariant celda(int fila, const Columna& columna) const;
};
