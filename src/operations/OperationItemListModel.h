#pragma once

#include "operations/OperationItem.h"
#include "storage/QueryModel.h"

#include <QChar>

class OperationItemService;

// The list of an operation's items in insertion order, with the columns and headers of its kind: amounts,
// rates and quotas "#0.00", the Mercosur code as "0000.00.00", some headers centred.
class OperationItemListModel : public QueryModel {
  public:
    OperationItemListModel(Database* db, const OperationItemService& service, QChar separadorDecimal,
                           QObject* parent = nullptr);

    // The stored values of a listed row; nothing useful when the row is not there.
    OperationItemRow itemAt(int row) const;

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  private:
    OperationItemKind m_kind;
};
