// Builds the reference database from data/reference: schema.sql, then one CSV file per table.
// Usage: ley-mkref SOURCE_FOLDER SETTINGS_FILE OUTPUT_FILE
#include "platform/Settings.h"
#include "storage/CsvReader.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

int fail(const QString& text) {
    std::fprintf(stderr, "ley-mkref: %s\n", qPrintable(text));
    return 1;
}

// Fills the table named by the CSV file's base name, taking column names from its first row and
// binding every value as text; example: rates.csv with header year,rate prepares INSERT INTO
// "rates" (year, rate) VALUES (?1, ?2).
bool loadTable(Database& db, const QString& csvPath, QString* error) {
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(csvPath);
        return false;
    }
    const QList<QStringList> rows = CsvReader::parse(QString::fromUtf8(file.readAll()));
    if (rows.isEmpty()) {
        *error = QStringLiteral("%1 has no header").arg(csvPath);
        return false;
    }
    const QString table = QFileInfo(csvPath).completeBaseName();
    const QStringList header = rows.first();
    QStringList marks;
    for (int i = 1; i <= header.size(); ++i)
        marks << QStringLiteral("?%1").arg(i);
    Statement insert =
        db.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                       .arg(table, header.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    if (!insert.isValid()) {
        *error = QStringLiteral("%1: %2").arg(table, db.lastError());
        return false;
    }
    // Data rows start at index 1 because row 0 is the header.
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QStringList& row = rows.at(r);
        if (row.size() != header.size()) {
            *error = QStringLiteral("%1 line %2: %3 values for %4 columns")
                         .arg(csvPath)
                         .arg(r + 1)
                         .arg(row.size())
                         .arg(header.size());
            return false;
        }
        // One prepared statement serves every row, so it is reset before the next row's values are
        // bound.
        insert.reset();
        QVariantList values;
        for (const QString& value : row)
            values << value;
        if (!insert.bindAll(values) || !insert.exec()) {
            *error = QStringLiteral("%1 line %2: %3").arg(csvPath).arg(r + 1).arg(db.lastError());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return fail(QStringLiteral("usage: ley-mkref SOURCE_FOLDER SETTINGS_FILE OUTPUT_FILE"));
    const QDir source(args.at(1));
    // Settings are loaded from the folder holding the settings file, not from the file path
    // itself; its databasePassword is used to create the database.
    const Settings settings = Settings::load(QFileInfo(args.at(2)).absolutePath());
    const QString output = args.at(3);
    // The database is built under OUTPUT.part, so a run that fails before the rename leaves any
    // existing output file in place.
    const QString partial = output + QStringLiteral(".part");
    QFile::remove(partial);

    QString error;
    {
        auto db = Database::open(partial, settings.databasePassword, Database::Mode::Create, &error);
        if (!db)
            return fail(error);
        QFile schema(source.filePath(QStringLiteral("schema.sql")));
        if (!schema.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read schema.sql"));
        // The schema and all table loads run in one transaction, committed only after every CSV
        // file succeeds.
        Transaction tx(*db);
        if (!db->exec(QString::fromUtf8(schema.readAll())))
            return fail(db->lastError());
        // CSV files load in name order, so every run loads them in the same order.
        const QStringList csvFiles = source.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
        for (const QString& name : csvFiles) {
            if (!loadTable(*db, source.filePath(name), &error))
                return fail(error);
        }
        if (!tx.commit())
            return fail(db->lastError());
    }
    // QFile::rename does not overwrite an existing file, so the old output is removed first.
    QFile::remove(output);
    if (!QFile::rename(partial, output))
        return fail(QStringLiteral("cannot write %1").arg(output));
    return 0;
}
