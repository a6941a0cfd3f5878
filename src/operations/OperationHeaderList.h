#pragma once

#include "operations/OperationHeader.h"
#include "operations/OperationHeaderKind.h"
#include "storage/QueryModel.h"

class Database;
struct ApplicationKey;

// The list of a header screen: the active application's operations of one kind, in the order they were
// stored, with the kind's columns and formats. Rows are read a page at a time as the grid shows them. After
// the shown columns come the row's stored values, which the grid hides and header() reads.
class OperationHeaderList : public QueryModel {
    Q_OBJECT
  public:
    OperationHeaderList(Database* db, OperationKind kind, const ApplicationKey& key, QChar decimalSeparator,
                        QObject* parent = nullptr);

    // How many columns the grid shows; the rest hold the stored values.
    int shownColumns() const { return m_shown; }
    // The stored operation of a row (an empty one outside the list).
    OperationHeader header(int row) const;
    bool isEmpty() const { return rowCount() == 0; }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  private:
    int m_shown = 0;
    std::vector<bool> m_centredHeaders;
};
