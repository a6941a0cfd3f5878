#include "import/DirectImport.h"

#include "import/ImportCommit.h"
#include "import/ImportTables.h"
#include "storage/ApplicationSchema.h"
#include "storage/Database.h"
#include "storage/SqlText.h"

namespace {

const QString kSavepoint = QStringLiteral("importacion_directa");

QStringList itemNames(const QList<ImportCommit::ItemColumn>& columns) {
    QStringList names;
    for (const ImportCommit::ItemColumn& column : columns)
        names << column.name;
    return names;
}

// The staging table's rule for each staged column, in the order of StagedRecord::columns().
const QList<ApplicationSchema::Column>& stagingRules() {
    static const QList<ApplicationSchema::Column> rules = [] {
        QList<ApplicationSchema::Column> found;
        const ApplicationSchema::Table* table = ApplicationSchema::findTable(QStringLiteral("Rubro7Tmp"));
        for (const QString& name : StagedRecord::columns()) {
            ApplicationSchema::Column rule;
            rule.name = name;
            for (const ApplicationSchema::Column& column :
                 table ? table->columns : QList<ApplicationSchema::Column>{})
                if (column.name == name)
                    rule = column;
            found << rule;
        }
        return found;
    }();
    return rules;
}

}  // namespace

DirectImport::DirectImport(Database& db, const ImportKindRules& kind, const ApplicationKey& key)
    : m_db(db),
      m_kind(kind),
      m_key(key),
      m_operations(kind),
      m_opening(db.prepare(SqlText::insert(QStringLiteral("Rubro7Tmp"), StagedRecord::columns()))),
      m_item(db.prepare(
          SqlText::insert(QStringLiteral("Rubro7Det"), itemNames(ImportCommit::itemColumns(kind, key))))) {
    for (const ImportCommit::ItemColumn& column : ImportCommit::itemColumns(kind, key)) {
        m_itemSource << (column.constant ? -1 : int(StagedRecord::columns().indexOf(column.name)));
        m_itemConstants << column.constant.value_or(QVariant());
    }
}

DirectImport::~DirectImport() {
    discard();
}

bool DirectImport::begin() {
    if (!m_opening.isValid() || !m_item.isValid() || !m_db.exec(QStringLiteral("SAVEPOINT ") + kSavepoint))
        return false;
    m_marked = true;
    const std::optional<bool> stored = ImportTables(m_db).storedOperations(m_kind, m_key);
    if (!stored)
        return false;
    m_replacesStored = *stored;
    return !m_replacesStored || ImportCommit::deleteStored(m_db, m_kind, m_key);
}

bool DirectImport::keep() {
    if (!m_marked)
        return true;
    m_marked = false;
    return m_db.exec(QStringLiteral("RELEASE ") + kSavepoint);
}

bool DirectImport::discard() {
    if (!m_marked)
        return true;
    // Until the rows are taken back, the run's transaction must not be committed: a later call tries again.
    if (!m_db.exec(QStringLiteral("ROLLBACK TO ") + kSavepoint))
        return false;
    m_marked = false;
    return m_db.exec(QStringLiteral("RELEASE ") + kSavepoint);
}

AcceptedRecords::Step DirectImport::take(const StagedRecord& record) {
    const QVariantList values = record.values(m_key);
    if (!fitsStaging(values))
        return Step::Unusual;
    const ImportedOperations::Step step = m_operations.add(values);
    if (step == ImportedOperations::Step::Unusual)
        return Step::Unusual;
    // A row the database refuses here goes through the staging route, which reports it in its own words.
    if (step == ImportedOperations::Step::Opens && !stageOpening(values))
        return Step::Unusual;
    return insertItem(values) ? Step::Taken : Step::Unusual;
}

AcceptedRecords::Step DirectImport::finish() {
    if (!m_operations.finish())
        return Step::Unusual;
    const ImportCommit::HeaderOrder order =
        m_operations.together() ? ImportCommit::HeaderOrder::File : ImportCommit::HeaderOrder::Kind;
    return ImportCommit::appendHeaders(m_db, m_kind, order) && ImportTables::deleteStaged(m_db)
               ? Step::Taken
               : Step::Unusual;
}

bool DirectImport::fitsStaging(const QVariantList& values) {
    const QList<ApplicationSchema::Column>& rules = stagingRules();
    for (qsizetype i = 0; i < values.size() && i < rules.size(); ++i) {
        const ApplicationSchema::Column& rule = rules.at(i);
        const QVariant& value = values.at(i);
        if (rule.type != ApplicationSchema::Type::Text || value.isNull())
            continue;
        const qsizetype length = value.toString().size();
        if (length > rule.size || (length == 0 && rule.empty == ApplicationSchema::Empty::Refused))
            return false;
    }
    return true;
}

bool DirectImport::stageOpening(const QVariantList& values) {
    m_opening.reset();
    return m_opening.bindAll(values) && m_opening.exec();
}

bool DirectImport::insertItem(const QVariantList& values) {
    m_item.reset();
    for (int i = 0; i < m_itemSource.size(); ++i) {
        const int source = m_itemSource.at(i);
        if (!m_item.bind(i + 1, source < 0 ? m_itemConstants.at(i) : values.at(source)))
            return false;
    }
    return m_item.exec();
}
