/*
 * Writes an import's staging and findings tables. Three statements are prepared once in the
 * constructor and reused through runOnce(), which resets, binds and executes. emptyStaging() must
 * run before any record is staged, since it also rebuilds the ordering index for the kind.
 * writeCrossFinding() keeps a base row number and a counter per check, so that findings across
 * records sort check by check. eachFinding() reads everything back in rowid order.
 */
#include "import/ImportTables.h"

#include "storage/Database.h"
#include "storage/SqlText.h"

namespace {

// The statement is reset first so it can be bound again for the next record. A statement that
// failed to prepare gives false.
bool runOnce(Statement& statement, const QVariantList& values) {
    statement.reset();
    return statement.isValid() && statement.bindAll(values) && statement.exec();
}

}  // namespace

ImportTables::ImportTables(Database& db)
    : m_db(db),
      m_staging(db.prepare(SqlText::insert(QStringLiteral("Rubro7Tmp"), StagedRecord::columns()))),
      m_finding(db.prepare(QStringLiteral("INSERT INTO Tbl_Errores (NREG_ERR, DESC_ERR) VALUES (?1, ?2)"))),
      m_crossFinding(db.prepare(
          QStringLiteral("INSERT INTO Tbl_Errores (rowid, NREG_ERR, DESC_ERR) VALUES (?1, 0, ?2)"))) {}

// The index is dropped and made again, so that one built for another kind's column order is not
// kept.
bool ImportTables::emptyStaging(const ImportKindRules& kind) {
    // The index is made on the empty table, so that it costs nothing; it keeps the staged rows in the order
    // the checks across records and the headers read them, without sorting them in memory.
    return deleteStaged(m_db) && m_db.exec(QStringLiteral("DROP INDEX IF EXISTS Rubro7TmpOrden")) &&
           m_db.exec(QStringLiteral("CREATE INDEX Rubro7TmpOrden ON Rubro7Tmp (%1)")
                         .arg(kind.stagingOrder.join(QStringLiteral(", "))));
}

bool ImportTables::deleteStaged(Database& db) {
    // The current setting is read so it can be put back; when the read fails, nothing is restored.
    const QVariant secure = db.scalar(QStringLiteral("PRAGMA secure_delete"));
    db.exec(QStringLiteral("PRAGMA secure_delete = FAST"));
    const bool deleted = db.exec(QStringLiteral("DELETE FROM Rubro7Tmp"));
    if (secure.isValid()) {
        const int code = db.lastErrorCode();
        const QString error = db.lastError();
        db.exec(QStringLiteral("PRAGMA secure_delete = %1").arg(secure.toLongLong()));
        db.restoreError(code, error);
    }
    return deleted;
}

bool ImportTables::emptyFindings() {
    return m_db.exec(QStringLiteral("DELETE FROM Tbl_Errores"));
}

bool ImportTables::GrabaTmp(const QVariantList& staged) {
    return runOnce(m_staging, staged);
}

bool ImportTables::writeFinding(qint64 record, const QString& text) {
    // The record number is bound as a double, and eachFinding() reads it back with real().
    return runOnce(m_finding, {double(record), text});
}

// The base is max(rowid)+1, taken on the first call. With max rowid 10, check 0 writes 11, 12, …,
// check 1 writes from 11+2^40, and check 2 from 11+2^41. Since ifnull(…)+1 is at least 1, a base
// of 0 means the read failed. A check outside 0–2 is refused.
bool ImportTables::writeCrossFinding(int check, const QString& text) {
    constexpr qint64 kRange = qint64(1) << 40;
    if (m_crossBase == 0)
        m_crossBase =
            m_db.scalar(QStringLiteral("SELECT ifnull(max(rowid), 0) + 1 FROM Tbl_Errores")).toLongLong();
    if (m_crossBase == 0 || check < 0 || check > 2)
        return false;
    return runOnce(m_crossFinding, {m_crossBase + check * kRange + m_crossCount[check]++, text});
}

std::optional<bool> ImportTables::storedOperations(const ImportKindRules& kind, const ApplicationKey& key) {
    // The key's values are bound first and the type values after them, matching type placeholders
    // numbered from 4.
    Statement st = m_db.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Rubro7Cab WHERE ") +
                                ApplicationKey::condition(1) + QStringLiteral(" AND ") +
                                kind.typeCondition(4) + QStringLiteral(")"));
    if (!st.isValid() || !st.bindAll(key.values() + kind.typeValues()) || !st.next())
        return std::nullopt;
    return st.integer(0) != 0;
}

bool ImportTables::eachFinding(Database& db, const std::function<void(const Finding&)>& take) {
    Statement st = db.prepare(QStringLiteral("SELECT NREG_ERR, DESC_ERR FROM Tbl_Errores ORDER BY rowid"));
    if (!st.isValid())
        return false;
    // hasFailed() tells a read error apart from the normal end of the rows.
    while (st.next())
        take(Finding{qint64(st.real(0)), st.text(1)});
    return !st.hasFailed();
}
