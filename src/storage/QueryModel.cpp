/*
 * Shows one SQL query in a Qt view, reading it a page at a time through LIMIT and OFFSET on a
 * wrapped SELECT. refresh() empties the rows and reads the first page. The view then asks
 * canFetchMore() and fetchMore() for further pages, each read at an offset equal to the rows
 * already held. Cells stay raw values until data() formats them for display.
 */
#include "storage/QueryModel.h"

#include "storage/Database.h"
#include "storage/Statement.h"

QueryModel::QueryModel(Database* db, QString sql, QVariantList values, QStringList headers, QObject* parent)
    : QAbstractTableModel(parent),
      m_db(db),
      m_sql(std::move(sql)),
      m_values(std::move(values)),
      m_headers(std::move(headers)),
      m_formatters(m_headers.size()),
      m_alignments(m_headers.size(), Qt::AlignLeft | Qt::AlignVCenter) {
    // The first page is read here, so a failed query is kept for firstRead().
    m_firstRead = refresh();
}

void QueryModel::setFormatter(int column, Formatter formatter) {
    // at() checks the column: one beyond the headers throws std::out_of_range.
    m_formatters.at(column) = std::move(formatter);
}

void QueryModel::setAlignment(int column, Qt::Alignment alignment) {
    m_alignments.at(column) = alignment;
}

Outcome<> QueryModel::refresh() {
    beginResetModel();
    m_rows.clear();
    // Cleared before reading, so a refresh after an exhausted or failed read can fetch again.
    m_exhausted = false;
    const Outcome<> read = fetchPage(&m_rows);
    endResetModel();
    return read;
}

Outcome<> QueryModel::fetchPage(std::vector<QVariantList>* page) {
    // Pages are cut by LIMIT/OFFSET so that no statement stays open between screens' changes.
    const int limitIndex = int(m_values.size()) + 1;
    // Bound values take ?1 to ?n, so limit and offset follow them: with two values the text ends
    // "LIMIT ?3 OFFSET ?4".
    Statement st = m_db->prepare(QStringLiteral("SELECT * FROM (%1) LIMIT ?%2 OFFSET ?%3")
                                     .arg(m_sql)
                                     .arg(limitIndex)
                                     .arg(limitIndex + 1));
    QVariantList values = m_values;
    // The offset is the number of rows already held, even when fetchMore() fills a separate page;
    // refresh() clears them first, so it starts at zero.
    values << m_pageSize << qint64(m_rows.size());
    if (!st.isValid() || !st.bindAll(values)) {
        m_exhausted = true;
        return failureOf(*m_db);
    }
    int fetched = 0;
    const int columns = int(m_headers.size());
    while (st.next()) {
        QVariantList row;
        row.reserve(columns);
        // Each row keeps only as many columns as there are headers.
        for (int c = 0; c < columns; ++c)
            row << st.value(c);
        page->push_back(std::move(row));
        ++fetched;
    }
    if (st.hasFailed()) {
        m_exhausted = true;
        return failureOf(*m_db);
    }
    // A short page ends the reading. A full one (200 of 200) allows one more fetch, which may find
    // no rows and then ends it.
    m_exhausted = fetched < m_pageSize;
    return {};
}

QVariant QueryModel::rawValue(int row, int column) const {
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= int(m_headers.size()))
        return {};
    return m_rows.at(row).at(column);
}

int QueryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int QueryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_alignments.at(index.column()));
    if (role != Qt::DisplayRole)
        return {};
    const QVariant value = rawValue(index.row(), index.column());
    const Formatter& format = m_formatters.at(index.column());
    return format ? format(value) : value.toString();
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_headers.size() ? m_headers.at(section) : QVariant();
    // Rows are numbered from 1 down the side.
    return section + 1;
}

bool QueryModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !m_exhausted;
}

void QueryModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || m_exhausted)
        return;
    std::vector<QVariantList> page;
    fetchPage(&page);
    // An empty page inserts nothing and announces no rows.
    if (page.empty())
        return;
    const int first = int(m_rows.size());
    // With 200 rows held and a page of 150, rows 200 to 349 are announced.
    beginInsertRows({}, first, first + int(page.size()) - 1);
    for (auto& row : page)
        m_rows.push_back(std::move(row));
    endInsertRows();
}
