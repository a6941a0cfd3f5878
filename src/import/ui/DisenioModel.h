#pragma once

#include "import/WorkingDesign.h"

#include <QAbstractTableModel>

// The grid's rows of the working copy: "Orden", "Descripción ", "Desde", "Hasta", "Tipo de Dato", "Longitud",
// "Formato". Every cell can begin an edit, so that the screen can refuse the columns that are not "Desde".
class DisenioModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { Orden, Descripcion, Desde, Hasta, TipoDatos, Longitud, Formato, ColumnCount };

    explicit DisenioModel(QObject* parent = nullptr);

    void setRows(QList<WorkingDesign::Row> rows);
    const WorkingDesign::Row& row(int index) const { return m_rows.at(index); }
    // Replaces one row in place (an accepted start and its end), without resetting the grid.
    void setRow(int index, const WorkingDesign::Row& row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    QList<WorkingDesign::Row> m_rows;
};
