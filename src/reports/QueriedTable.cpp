#include "reports/QueriedTable.h"

#include "storage/ReferenceData.h"

namespace {

const QString kTerceraCampo = QStringLiteral("SumRes");

}  // namespace

QList<QueriedTable::Columna> QueriedTable::definoGrilla(bool conTercera, const QList<Columna>& anterior) {
    QList<Columna> columnas = {
        {QStringLiteral("Código"), QStringLiteral("CODIGO"), 1100, true, true},
        {QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 5500, false, true},
    };
    if (conTercera)
        columnas << Columna{QStringLiteral("Suma / Resta"), kTerceraCampo, 1800, false, true};
    else if (anterior.size() > 2)
        columnas << Columna{anterior.at(2).titulo, anterior.at(2).campo, anterior.at(2).anchoTwips, false,
                            false};
    return columnas;
}

QueriedTable QueriedTable::leo(const ReferenceData& referencia, const QString& nombre,
                               const QList<Columna>& anterior) {
    QueriedTable tabla;
    tabla.nombre = nombre;
    const ReferenceData::Rows rows = referencia.viewerRows(nombre);
    tabla.error = rows.error;
    tabla.campos = rows.columns;
    tabla.filas = rows.rows;
    tabla.columnas = definoGrilla(rows.columns.contains(kTerceraCampo, Qt::CaseInsensitive), anterior);
    return tabla;
}

QVariant QueriedTable::celda(int fila, const Columna& columna) const {
    for (int i = 0; i < campos.size(); ++i)
        if (campos.at(i).compare(columna.campo, Qt::CaseInsensitive) == 0)
            return filas.at(fila).value(i);
    return {};
}
