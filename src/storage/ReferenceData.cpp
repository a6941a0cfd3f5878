/*
 * Opens the reference database through AbroBase and registers the Ucase function and the ESPANOL
 * collation on each new connection. It answers lists, keyed look-ups and the viewer's tables, one
 * statement at a time. read() runs a body on the connection held by keepOpen() or, failing that,
 * on the one sharedReference() keeps for the whole process. That shared connection is reopened
 * when the path, password, file size or modification time differ. eachRow() and collectRows() step
 * a prepared statement, and byNumericKey() and exists() build the look-ups on them; failures come
 * back as Outcome values.
 */
#include "storage/ReferenceData.h"

#include "storage/AbroBase.h"
#include "storage/Database.h"
#include "storage/Statement.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <utility>

#include <sqlite3.h>

namespace {

// Voucher types with screens of their own (66 dispatches, 67 service deposits), without amounts (96, 97), or
// no voucher at all (0): never offered in the voucher-type list.
const QVariantList kVoucherTypesNotListed = {qint64(0), qint64(66), qint64(67), qint64(96), qint64(97)};

// The province code that stands for no province: its letter is a blank and it needs no row.
constexpr qint64 kNoProvince = 99;

// Form D splits accented letters into a base letter and a mark; the marks are dropped and the case
// folded, so "Córdoba" gives "cordoba" and "Åland" gives "aland".
QString sortKey(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            key += c;
    }
    return key.toCaseFolded();
}

// The text is fetched before its byte count, so the count is that of the UTF-8 form.
QString textOf(sqlite3_value* value) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value));
}

// Ucase(text): the engine's own upper() only knows ASCII letters, and descriptions carry accents (Córdoba).
void ucase(sqlite3_context* context, int, sqlite3_value** argv) {
    // A NULL argument gives NULL rather than an empty string.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray upper = textOf(argv[0]).toUpper().toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the bytes, since upper is freed on return.
    sqlite3_result_text(context, upper.constData(), int(upper.size()), SQLITE_TRANSIENT);
}

// COLLATE ESPANOL: descriptions sorted as a reader expects, ignoring case and accents ("Islas Åland" among
// the other "Islas A...", "Isla de Man" before "Isla Norfolk"); equal keys fall back to the exact text.
int compareSpanish(void*, int lengthA, const void* a, int lengthB, const void* b) {
    const QString x = QString::fromUtf8(static_cast<const char*>(a), lengthA);
    const QString y = QString::fromUtf8(static_cast<const char*>(b), lengthB);
    // Accent- and case-blind keys decide first: "Perú" and "peru" have equal keys.
    int order = QString::compare(sortKey(x), sortKey(y));
    // The exact text then breaks the tie, so only identical texts compare equal.
    if (order == 0)
        order = QString::compare(x, y);
    // The engine reads only the sign, reduced here to -1, 0 or 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

bool registerFunctions(Database& db) {
    // SQLITE_DETERMINISTIC tells the engine the same text always gives the same result. The
    // collation is registered only if the function was, and either failing gives false, leaving
    // the engine's message on the connection.
    return sqlite3_create_function_v2(db.handle(), "Ucase", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      ucase, nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_collation_v2(db.handle(), "ESPANOL", SQLITE_UTF8, nullptr, compareSpanish,
                                       nullptr) == SQLITE_OK;
}

Failure queryFailure(const Database& db) {
    // The code and text come from the connection's last error, and the path is shown with the
    // platform's separators.
    return Failure{db.lastErrorCode(), db.path(),
                   QStringLiteral("No se pueden leer las tablas del sistema de %1: %2")
                       .arg(QDir::toNativeSeparators(db.path()), db.lastError())};
}

// The statement with its values bound.
Outcome<Statement> prepared(Database& db, const QString& sql, const QVariantList& values) {
    Statement statement = db.prepare(sql);
    // A statement that failed to prepare or to bind gives the connection's last error.
    if (statement.isValid() && statement.bindAll(values))
        return statement;
    return queryFailure(db);
}

// Runs one statement with its bound values and hands every row to onRow.
template <typename OnRow>
Outcome<> eachRow(Database& db, const QString& sql, const QVariantList& values, OnRow onRow) {
    Outcome<Statement> statement = prepared(db, sql, values);
    if (!statement.ok())
        return statement.passOn<Done>();
    // statement.value() is the Statement itself; each row is handed over while it is current, so
    // onRow must read it then.
    while (statement->next())
        onRow(statement.value());
    // next() stops both at the end and on an error; hasFailed() tells them apart.
    if (statement->hasFailed())
        return queryFailure(db);
    return {};
}

QString entryOf(const Statement& row) {
    // A one-column row gives its text alone. Columns past the second are left out, so the
    // provinces' Letra does not show: "03-CÓRDOBA".
    if (row.columnCount() < 2)
        return row.text(0);
    return row.text(0) + QLatin1Char('-') + row.text(1);
}

// A numeric key given as text: digits only, surrounding blanks ignored. False for anything else.
bool numericCode(const QString& code, qint64* number) {
    const QString digits = code.trimmed();
    // At most 18 digits keeps the number inside qint64, whose largest value has 19 digits. " 01 "
    // gives 1, while "-1" and "1a" give false.
    if (digits.isEmpty() || digits.size() > 18)
        return false;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    *number = digits.toLongLong();
    return true;
}

// Column names and all rows of one statement.
Outcome<ReferenceData::Rows> collectRows(Database& db, const QString& sql, const QVariantList& values) {
    Outcome<Statement> statement = prepared(db, sql, values);
    if (!statement.ok())
        return statement.passOn<ReferenceData::Rows>();
    ReferenceData::Rows result;
    // Column names are read before stepping; they are available once the statement is prepared.
    for (int c = 0; c < statement->columnCount(); ++c)
        result.columns << statement->columnName(c);
    while (statement->next()) {
        QVariantList line;
        for (int c = 0; c < statement->columnCount(); ++c)
            line << statement->value(c);
        result.rows << line;
    }
    if (statement->hasFailed())
        return queryFailure(db);
    return result;
}

QString quotedIdentifier(QString name) {
    // Inner quotes are doubled: Tbl_a"b becomes "Tbl_a""b".
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

}  // namespace

// The file name is joined to the folder: "C:/Prog" gives "C:/Prog/SI010000.MDB".
ReferenceData::ReferenceData(const QString& programFolder, QString password)
    : m_path(QDir(programFolder).filePath(QString::fromLatin1(FileName))), m_password(std::move(password)) {}

ReferenceData::~ReferenceData() = default;
ReferenceData::ReferenceData(ReferenceData&&) noexcept = default;
ReferenceData& ReferenceData::operator=(ReferenceData&&) noexcept = default;

namespace {

Outcome<std::shared_ptr<Database>> openReference(const QString& path, const QString& password) {
    auto opened = AbroBase(path, password);
    QString why = opened.message();
    // opened.value() is touched only on success; why keeps AbroBase's message for the failure
    // text.
    std::shared_ptr<Database> db = opened.ok() ? std::move(opened.value()) : nullptr;
    // A connection without Ucase or ESPANOL would fail the statements that use them, so it is
    // dropped and the engine's message is reported instead.
    if (db && !registerFunctions(*db)) {
        why = QString::fromUtf8(sqlite3_errmsg(db->handle()));
        db.reset();
    }
    // Both ways of failing are reported as SQLITE_CANTOPEN, with the path as origin.
    if (!db)
        return Failure{SQLITE_CANTOPEN, path,
                       QStringLiteral("No se pueden leer las tablas del sistema. %1").arg(why)};
    return db;
}

// The connection last opened, with what identifies the file it was opened on.
struct LastOpened {
    QString path;
    QString password;
    // -1 marks that no file has been opened yet.
    qint64 size = -1;
    QDateTime modified;
    std::shared_ptr<Database> db;
};

Outcome<std::shared_ptr<Database>> sharedReference(const QString& path, const QString& password) {
    // Function statics give one cache for the whole process, guarded by the mutex across threads.
    static QMutex mutex;
    static LastOpened last;
    const QFileInfo file(path);
    QMutexLocker lock(&mutex);
    // A reuse needs the same path and password and a file that still exists with the same size and
    // modification time; any difference opens the file again.
    if (last.db && last.path == path && last.password == password && file.exists() &&
        file.size() == last.size && file.lastModified() == last.modified)
        return last.db;
    // Cleared first, so a failed open leaves nothing cached; readers that already hold the old
    // connection keep their own reference.
    last = LastOpened{};
    Outcome<std::shared_ptr<Database>> db = openReference(path, password);
    if (db.ok())
        last = LastOpened{path, password, file.size(), file.lastModified(), db.value()};
    return db;
}

}  // namespace

template <typename T, typename Body>
Outcome<T> ReferenceData::read(Body&& body) const {
    // A held connection is used as it is, even if the file has changed since.
    if (m_held)
        return body(*m_held);
    // db holds its own reference, so the connection stays alive through body even if another read
    // replaces the cached one meanwhile.
    const Outcome<std::shared_ptr<Database>> db = sharedReference(m_path, m_password);
    if (!db.ok())
        return db.passOn<T>();
    return body(*db.value());
}

Outcome<> ReferenceData::keepOpen() {
    // Calling it again while the connection is held does nothing.
    if (m_held)
        return {};
    const Outcome<std::shared_ptr<Database>> db = sharedReference(m_path, m_password);
    if (!db.ok())
        return db.passOn<Done>();
    m_held = db.value();
    return {};
}

void ReferenceData::release() {
    // Later reads go back to the shared connection, which is reopened if the file changed.
    m_held.reset();
}

Outcome<QStringList> ReferenceData::entries(const QString& sql, const QVariantList& values) const {
    return read<QStringList>([&](Database& db) -> Outcome<QStringList> {
        QStringList list;
        const Outcome<> ran = eachRow(db, sql, values, [&](const Statement& row) { list << entryOf(row); });
        if (!ran.ok())
            return ran.passOn<QStringList>();
        return list;
    });
}

Outcome<QStringList> ReferenceData::fuelTypes() const {
    return entries(QStringLiteral("SELECT Codigo, Descripcion FROM Tbl_Combustible ORDER BY Codigo"));
}

Outcome<QStringList> ReferenceData::promotedMarks() const {
    return entries(QStringLiteral("SELECT Codigo, Descripcion FROM Tbl_Promovido ORDER BY Codigo"));
}

Outcome<QStringList> ReferenceData::investmentTypes() const {
    return entries(QStringLiteral("SELECT Codigo, Descripcion FROM Tbl_Inversion ORDER BY Codigo"));
}

Outcome<QStringList> ReferenceData::voucherTypes() const {
    // printf('%02d') pads codes to two digits, so 1 shows as "01". The five excluded codes are
    // bound to ?1 to ?5 in the order of kVoucherTypesNotListed.
    return entries(
        QStringLiteral("SELECT printf('%02d', Codigo) AS Cod, Ucase(Descripcion) AS Des "
                       "FROM Tbl_Comprobantes WHERE Codigo NOT IN (?1, ?2, ?3, ?4, ?5) ORDER BY Codigo"),
        kVoucherTypesNotListed);
}

Outcome<QStringList> ReferenceData::identifications() const {
    return entries(QStringLiteral("SELECT Codigo, Descripcion FROM Tbl_Identificacion ORDER BY Codigo"));
}

Outcome<QStringList> ReferenceData::countries() const {
    return entries(
        QStringLiteral("SELECT Codigo, Descripcion FROM Tbl_Paises ORDER BY Descripcion COLLATE ESPANOL"));
}

Outcome<QStringList> ReferenceData::provinces() const {
    return entries(
        QStringLiteral("SELECT printf('%02d', Codigo) AS Nuro, Ucase(Descripcion) AS Deno, Letra "
                       "FROM Tbl_Provincias ORDER BY Codigo"));
}

Outcome<QStringList> ReferenceData::positions() const {
    return entries(QStringLiteral(
        "SELECT printf('%02d', Codigo) AS Nuro, Ucase(Descripcion) AS Deno FROM TblCargo ORDER BY Codigo"));
}

Outcome<QStringList> ReferenceData::documentTypes() const {
    return entries(
        QStringLiteral("SELECT printf('%02d', Codigo) AS Nuro, Ucase(Descripcion) AS Deno FROM "
                       "Tbl_Documentos ORDER BY Codigo"));
}

template <typename T, typename Assign>
Outcome<T> ReferenceData::byNumericKey(const QString& code, const QString& sql, Assign&& assign) const {
    qint64 number = 0;
    // Text that is not a number is answered as not found, without opening the database.
    if (!numericCode(code, &number))
        return T{};
    return read<T>([&](Database& db) -> Outcome<T> {
        T result;
        // The code is bound as a number, so "01", "1" and " 1 " find the same row. When several
        // rows match, the last row's values stay.
        const Outcome<> ran = eachRow(db, sql, {number}, [&](const Statement& row) {
            result.found = true;
            assign(row, result);
        });
        if (!ran.ok())
            return ran.passOn<T>();
        return result;
    });
}

Outcome<ReferenceData::Voucher> ReferenceData::BuscoComprobante(const QString& codigo) const {
    return byNumericKey<Voucher>(
        codigo, QStringLiteral("SELECT SumaResta FROM Tbl_Comprobantes WHERE Codigo = ?1"),
        [](const Statement& row, Voucher& voucher) { voucher.sumaResta = row.integer(0) != 0; });
}

Outcome<ReferenceData::Province> ReferenceData::LetraProvincia(const QString& codigo) const {
    qint64 number = 0;
    // " 99" counts too, since numericCode trims blanks.
    if (numericCode(codigo, &number) && number == kNoProvince)
        return Province{true, QStringLiteral(" ")};
    return byNumericKey<Province>(
        codigo, QStringLiteral("SELECT Letra FROM Tbl_Provincias WHERE Codigo = ?1"),
        [](const Statement& row, Province& province) { province.letra = row.text(0); });
}

Outcome<bool> ReferenceData::exists(const QString& sql, const QVariant& value) const {
    return read<bool>([&](Database& db) -> Outcome<bool> {
        bool found = false;
        // Any row at all means found; the value is bound as given, with no reformatting.
        const Outcome<> ran = eachRow(db, sql, {value}, [&](const Statement&) { found = true; });
        if (!ran.ok())
            return ran.passOn<bool>();
        return found;
    });
}

Outcome<bool> ReferenceData::BuscoAduana(const QString& codigo) const {
    return exists(QStringLiteral("SELECT 1 FROM Tbl_Aduana WHERE Codigo = ?1"), codigo);
}

Outcome<bool> ReferenceData::BuscoDestinacion(const QString& codigo) const {
    return exists(QStringLiteral("SELECT 1 FROM Tbl_Destinacion WHERE Codigo = ?1"), codigo);
}

Outcome<bool> ReferenceData::identificationExists(const QString& codigo) const {
    return exists(QStringLiteral("SELECT 1 FROM Tbl_Identificacion WHERE Codigo = ?1"), codigo);
}

Outcome<bool> ReferenceData::countryExists(const QString& codigo) const {
    return exists(QStringLiteral("SELECT 1 FROM Tbl_Paises WHERE Codigo = ?1"), codigo);
}

Outcome<ReferenceData::CountryCuit> ReferenceData::countryCuit(const QString& cuit) const {
    return byNumericKey<CountryCuit>(
        cuit, QStringLiteral("SELECT Descripcion FROM Tbl_CUIT_Paises WHERE cuitext = ?1"),
        [](const Statement& row, CountryCuit& country) { country.descripcion = row.text(0); });
}

Outcome<QStringList> ReferenceData::viewerTables() const {
    // substr(name, 5) drops the four-character prefix, so "Tbl_Paises" lists as "Paises". upper()
    // lets "TBL_", "tbl_" and "Tbl_" all count, and rowid keeps the catalogue's own order.
    return entries(
        QStringLiteral("SELECT substr(name, 5) FROM sqlite_master "
                       "WHERE type = 'table' AND upper(substr(name, 1, 4)) = 'TBL_' ORDER BY rowid"));
}

Outcome<ReferenceData::Rows> ReferenceData::rows(const QString& sql, const QVariantList& values) const {
    return read<Rows>([&](Database& db) { return collectRows(db, sql, values); });
}

Outcome<ReferenceData::Rows> ReferenceData::viewerRows(const QString& listedName) const {
    return read<Rows>([&](Database& db) -> Outcome<Rows> {
        QString table;
        // The listed name must match the part after the prefix exactly; the row gives the real
        // table name, whatever the letter case of its prefix.
        const Outcome<> found =
            eachRow(db,
                    QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                   "AND upper(substr(name, 1, 4)) = 'TBL_' AND substr(name, 5) = ?1"),
                    {listedName}, [&](const Statement& row) { table = row.text(0); });
        if (!found.ok())
            return found.passOn<Rows>();
        // When no table matches, the Failure has code 0, since the engine reported no error.
        if (table.isEmpty())
            return Failure{
                0, db.path(),
                QStringLiteral("La tabla %1 no está entre las tablas del sistema.").arg(listedName)};
        // The name comes from the database's own catalogue, quoted as a name; no typed text reaches the SQL.
        const QString from = quotedIdentifier(table);
        // The layout is chosen on the listed name in upper case, so the letter case it arrives in
        // does not matter.
        const QString upper = listedName.toUpper();
        // A table with no layout of its own shows all its columns, sorted by its CODIGO column.
        QString sql;
        // A nonzero SumaResta reads as 'Suma'; zero or NULL reads as 'Resta'. ORDER BY qualifies
        // Codigo with the table, so rows sort by the stored code rather than by the padded text
        // column of the same name.
        if (upper == QLatin1String("COMPROBANTES"))
            sql = QStringLiteral(
                      "SELECT printf('%02d', Codigo) AS Codigo, Descripcion, "
                      "CASE WHEN SumaResta THEN 'Suma' ELSE 'Resta' END AS SumRes FROM ") +
                  from + QStringLiteral(" ORDER BY ") + from + QStringLiteral(".Codigo");
        else if (upper == QLatin1String("CUIT_PAISES"))
            sql = QStringLiteral("SELECT cuitext AS Codigo, Descripcion FROM ") + from +
                  QStringLiteral(" ORDER BY cuitext");
        else
            sql = QStringLiteral("SELECT * FROM ") + from + QStringLiteral(" ORDER BY CODIGO");
        return collectRows(db, sql, {});
    });
}
