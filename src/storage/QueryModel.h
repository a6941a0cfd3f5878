#pragma once

#include "platform/Outcome.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

class Database;

// A read-only table model over one SELECT with bound values. Rows are fetched a page at a time as the view
// asks for them, so a list of many thousands of rows opens at once.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using Formatter = std::function<QString(const QVariant&)>;

    QueryModel(Database* db, QString sql, QVariantList values, QStringList headers,
               QObject* parent = nullptr);

    void setFormatter(int column, Formatter formatter);
    void setAlignment(int column, Qt::Alignment alignment);
    void setPageSize(int rows) { m_pageSize = rows; }
    // Runs the query again from its first row; the database's failure when it cannot be read.
    Outcome<> refresh();
    // What reading the first rows answered when the model was made.
    const Outcome<>& firstRead() const { return m_firstRead; }

    // The stored value of a cell, before formatting.
    QVariant rawValue(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  private:
    Outcome<> fetchPage(std::vector<QVariantList>* page);

    Database* m_db;
    QString m_sql;
    QVariantList m_values;
    QStringList m_headers;
    std::vector<QVariantList> m_rows;
    std::vector<Formatter> m_formatters;
    std::vector<Qt::Alignment> m_alignments;
    int m_pageSize = 200;
    bool m_exhausted = false;
    Outcome<> m_firstRead;
};
