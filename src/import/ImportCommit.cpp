/*
 * Copies the staged Rubro7Tmp rows into the application's Rubro7Cab headers and Rubro7Det items.
 * commit() opens a transaction and asks ImportTables whether operations of the kind are already
 * stored for the key. If they are, it deletes them, then appends the headers, then the items, then
 * empties the staging table and commits. The column lists of both tables come from
 * ApplicationSchema and are cached on first use, so the staging table must hold columns of the
 * same names. Each step reports only success, and the first one that fails ends the commit with a
 * failure built from the database's last error.
 */
#include "import/ImportCommit.h"

#include "import/ImportTables.h"
#include "storage/ApplicationSchema.h"
#include "storage/Database.h"
#include "storage/SqlText.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

#include <algorithm>

namespace ImportCommit {
namespace {

// Items are written in every column of their table, in table order.
const QStringList& itemNames() {
    // Built on the first call and kept for the program's life; this order is the column list of
    // the INSERT in appendItems and the order itemColumns follows.
    static const QStringList names = ApplicationSchema::findTable(QStringLiteral("Rubro7Det"))->columnNames();
    return names;
}

Failure failed(const Database& db) {
    return failureOf(db, QStringLiteral("La base de datos no respondió."));
}

// Reads the staged rows in the kind's order and appends a header whenever the key changes.
bool appendHeaders(Database& db, const ImportKindRules& kind) {
    // The staging order refines the kind's order of headers (issuer, type, point of sale for vouchers,
    // number) and is kept by the staging table's index.
    const QStringList& order = kind.stagingOrder;
    // The header columns are selected by their Rubro7Cab names, so a value's position in a staged
    // row matches its position in headerColumns().
    Statement staged =
        db.prepare(QStringLiteral("SELECT %1 FROM Rubro7Tmp ORDER BY %2")
                       .arg(headerColumns().join(QStringLiteral(", ")), order.join(QStringLiteral(", "))));
    Statement insert = db.prepare(SqlText::insert(QStringLiteral("Rubro7Cab"), headerColumns()));
    if (!staged.isValid() || !insert.isValid())
        return false;
    // Positions of the kind's key columns within the selected row; the key of each row is built
    // from these positions.
    QList<int> keyColumns;
    for (const QString& column : kind.headerKey)
        keyColumns << int(headerColumns().indexOf(column));
    // When the table has no PuntoVenta column this is -1, and no column index ever matches it.
    const int puntoVenta = int(headerColumns().indexOf(QStringLiteral("PuntoVenta")));
    QVariantList lastKey;
    bool first = true;
    while (staged.next()) {
        QVariantList key;
        for (int column : keyColumns)
            key << staged.value(column);
        // Rows come sorted, so rows with equal keys are adjacent and only the first of each run
        // makes a header: keys A, A, B give two headers, built from the first A row and the B row.
        if (!first && key == lastKey)
            continue;
        first = false;
        lastKey = key;
        QVariantList values;
        for (int column = 0; column < headerColumns().size(); ++column)
            values << (column == puntoVenta && !kind.headerPuntoVenta.isEmpty()
                           ? QVariant(kind.headerPuntoVenta)
                           : staged.value(column));
        // The one prepared insert is reused for every header, so it is reset before its values are
        // bound again.
        insert.reset();
        if (!insert.bindAll(values) || !insert.exec())
            return false;
    }
    // The loop also stops when reading fails, so hasFailed() separates a failed read from the end
    // of the rows.
    return !staged.hasFailed();
}

// Every staged row becomes an item, with the kind's constants in place of some staged columns.
bool appendItems(Database& db, const ImportKindRules& kind, const ApplicationKey& key) {
    // Constants become numbered parameters in the order they appear. Columns A, CUIT, B, Tipo with
    // CUIT and Tipo constant give "A, ?1, B, ?2" with values [CUIT, Tipo's text], all in one
    // INSERT…SELECT that keeps the staging order by rowid.
    QStringList selected;
    QVariantList values;
    for (const ItemColumn& column : itemColumns(kind, key)) {
        if (!column.constant) {
            selected << column.name;
            continue;
        }
        values << *column.constant;
        selected << QStringLiteral("?%1").arg(values.size());
    }
    return db.run(QStringLiteral("INSERT INTO Rubro7Det (%1) SELECT %2 FROM Rubro7Tmp ORDER BY rowid")
                      .arg(itemNames().join(QStringLiteral(", ")), selected.join(QStringLiteral(", "))),
                  values);
}

}  // namespace

const QStringList& headerColumns() {
    // Headers, too, take every column of their table.
    static const QStringList names = ApplicationSchema::findTable(QStringLiteral("Rubro7Cab"))->columnNames();
    return names;
}

// A column the kind does not list has no constant and is copied from the staged column of the same
// name. The constant "CUIT" stands for the key's CUIT, and any other constant is written as its
// text.
QList<ItemColumn> itemColumns(const ImportKindRules& kind, const ApplicationKey& key) {
    QList<ItemColumn> columns;
    for (const QString& name : itemNames()) {
        auto constant = std::find_if(kind.itemConstants.cbegin(), kind.itemConstants.cend(),
                                     [&](const auto& pair) { return pair.first == name; });
        if (constant == kind.itemConstants.cend())
            columns << ItemColumn{name, std::nullopt};
        else
            columns << ItemColumn{name, constant->second == QLatin1String("CUIT")
                                            ? QVariant(key.CUIT)
                                            : QVariant(constant->second)};
    }
    return columns;
}

bool deleteStored(Database& db, const ImportKindRules& kind, const ApplicationKey& key) {
    // Items are deleted before their headers.
    for (const QString& table : {QStringLiteral("Rubro7Det"), QStringLiteral("Rubro7Cab")}) {
        // The key's condition is numbered from ?1 and the type's from ?4, so the key must supply
        // exactly three values and must come before typeValues() in the bound list.
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE ").arg(table) +
                            ApplicationKey::condition(1) + QStringLiteral(" AND ") + kind.typeCondition(4);
        if (!db.run(sql, key.values() + kind.typeValues()))
            return false;
    }
    return true;
}

Outcome<> commit(Database& db, const ImportKindRules& kind, const ApplicationKey& key) {
    Transaction transaction(db);
    if (!transaction.isActive())
        return failed(db);
    // No value means the query failed, and false means there is nothing stored to delete.
    const std::optional<bool> stored = ImportTables(db).storedOperations(kind, key);
    if (!stored)
        return failed(db);
    if (*stored && !deleteStored(db, kind, key))
        return failed(db);
    // The || chain stops at the first step that fails, and only a run in which every step succeeds
    // reaches the transaction's commit.
    if (!appendHeaders(db, kind) || !appendItems(db, kind, key) || !ImportTables::deleteStaged(db) ||
        !transaction.commit())
        return failed(db);
    return {};
}

}  // namespace ImportCommit
