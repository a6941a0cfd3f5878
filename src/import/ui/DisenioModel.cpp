/*
 * Table model over a list of WorkingDesign::Row values, with seven columns in the order of the
 * Column enum. setRows replaces all rows with a model reset, and setRow replaces one and signals
 * every cell of it as changed. The model never stores typed values itself; the screen validates
 * them and pushes accepted rows back with setRow.
 */
#include "import/ui/DisenioModel.h"

DisenioModel::DisenioModel(QObject* parent) : QAbstractTableModel(parent) {}

void DisenioModel::setRows(QList<WorkingDesign::Row> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void DisenioModel::setRow(int index, const WorkingDesign::Row& row) {
    // index must lie within rowCount(); the row is replaced whole and all its columns are
    // announced.
    m_rows[index] = row;
    emit dataChanged(this->index(index, 0), this->index(index, ColumnCount - 1));
}

int DisenioModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DisenioModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DisenioModel::data(const QModelIndex& index, int role) const {
    // Display and edit roles return the same value, so an editor opens on the text the cell shows;
    // other roles fall to the view's defaults.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const WorkingDesign::Row& r = m_rows.at(index.row());
    switch (index.column()) {
        case Orden:
            return r.orden;
        case Descripcion:
            return r.descripcion;
        case Desde:
            return r.desde;
        case Hasta:
            return r.hasta;
        case TipoDatos:
            return r.tipoDatos;
        case Longitud:
            return r.longitud;
        case Formato:
            return r.formato;
        default:
            return {};
    }
}

QVariant DisenioModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The titles follow the Column enum, one per section.
    static const QStringList titles = {QStringLiteral("Orden"),        QStringLiteral("Descripción "),
                                       QStringLiteral("Desde"),        QStringLiteral("Hasta"),
                                       QStringLiteral("Tipo de Dato"), QStringLiteral("Longitud"),
                                       QStringLiteral("Formato")};
    // Vertical headers, other roles and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= titles.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return titles.at(section);
}

Qt::ItemFlags DisenioModel::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}
