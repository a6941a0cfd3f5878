#include "import/ImportTables.h"

#include "storage/Database.h"

namespace {

QString stagingSql() {
    QStringList parameters;
    for (qsizetype i = 1; i <= StagedRecord::columns().size(); ++i)
        parameters << QStringLiteral("?%1").arg(i);
    return QStringLiteral("INSERT INTO Rubro7Tmp (%1) VALUES (%2)")
        .arg(StagedRecord::columns().join(QStringLiteral(", ")), parameters.join(QStringLiteral(", ")));
}

bool runOnce(Statement& statement, const QVariantList& values) {
    statement.reset();
    return statement.isValid() && statement.bindAll(values) && statement.exec();
}

}  // namespace

ImportTables::ImportTables(Database& db)
    : m_db(db),
      m_staging(db.prepare(stagingSql())),
      m_finding(db.prepare(QStringLiteral("INSERT INTO Tbl_Errores (NREG_ERR, DESC_ERR) VALUES (?1, ?2)"))) {}

bool ImportTables::emptyStaging() {
    return m_db.exec(QStringLiteral("DELETE FROM Rubro7Tmp"));
}

bool ImportTables::emptyFindings() {
    return m_db.exec(QStringLiteral("DELETE FROM Tbl_Errores"));
}

bool ImportTables::GrabaTmp(const StagedRecord& record, const ApplicationKey& key) {
    return runOnce(m_staging, record.values(key));
}

bool ImportTables::writeFinding(qint64 record, const QString& text) {
    return runOnce(m_finding, {double(record), text});
}

std::optional<bool> ImportTables::storedOperations(const ImportKindRules& kind, const ApplicationKey& key) {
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
    while (st.next())
        take(Finding{qint64(st.real(0)), st.text(1)});
    return !st.hasFailed();
}
