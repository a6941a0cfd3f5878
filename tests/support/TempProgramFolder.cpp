/*
 * Creates a temporary root that serves as the host folder, holding a program folder seeded with
 * the settings file and reference database. Each call that needs the database password reloads
 * Settings from that copied file. Database creation, opening, host taxpayer rows, templates and
 * the program file are each reported as a gtest result for callers to assert on. The whole tree
 * goes away with the temporary directory.
 */
#include "support/TempProgramFolder.h"

#include "filing/FilingWriter.h"
#include "storage/AbroBase.h"
#include "storage/ApplicationDatabase.h"

#include <QDir>
#include <QFile>

TempProgramFolder::TempProgramFolder() {
    m_program = QDir(m_root.path()).filePath(QStringLiteral("Ley48217G"));
    QDir().mkpath(m_program);
    QFile::copy(QStringLiteral(LEY_SOURCE_DIR "/data/Ley48217G.ini"), file(QStringLiteral("Ley48217G.ini")));
    QFile::copy(QStringLiteral(LEY_BUILD_DIR "/SI010000.MDB"), file(QStringLiteral("SI010000.MDB")));
}

QString TempProgramFolder::file(const QString& name) const {
    return QDir(m_program).filePath(name);
}

::testing::AssertionResult TempProgramFolder::createDatabase() const {
    const Outcome<> created = ApplicationDatabase::ensureCreated(m_program, settings().databasePassword);
    if (!created.ok())
        return ::testing::AssertionFailure() << created.message().toStdString();
    return ::testing::AssertionSuccess();
}

std::unique_ptr<Database> TempProgramFolder::openDatabase(const QString& path) const {
    // An empty path means the application database inside the program folder.
    auto opened =
        AbroBase(path.isEmpty() ? ApplicationDatabase::pathIn(m_program) : path, settings().databasePassword);
    EXPECT_TRUE(opened.ok()) << opened.message().toStdString();
    // A database that fails to open gives null after a non-fatal failure, so callers must check
    // before using the pointer.
    return opened.ok() ? std::move(opened.value()) : nullptr;
}

::testing::AssertionResult TempProgramFolder::addToHost(const Taxpayer& taxpayer) const {
    HostWriter::Taxpayer row;
    row.cuit = taxpayer.cuit;
    row.name = taxpayer.name;
    row.closingMonth = taxpayer.closingMonth;
    row.withDomicile = taxpayer.withDomicile;
    row.street = taxpayer.street;
    row.number = taxpayer.number;
    row.locality = taxpayer.locality;
    row.withActivity = taxpayer.withActivity;
    const Outcome<> added = host().addTaxpayer(row);
    if (!added.ok())
        return ::testing::AssertionFailure() << added.message().toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult TempProgramFolder::addTemplates(const QStringList& names) const {
    const QDir templates(QStringLiteral(LEY_SOURCE_DIR "/data/reports"));
    // With no names, every file in data/reports is copied. QFile::copy refuses an existing
    // destination, so copying the same template twice fails.
    for (const QString& name : names.isEmpty() ? templates.entryList(QDir::Files) : names)
        if (!QFile::copy(templates.filePath(name), file(name)))
            return ::testing::AssertionFailure() << "cannot copy the template " << name.toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult TempProgramFolder::addProgramFile(const QDateTime& modified) const {
    QFile programa(FilingWriter::programFile(m_program));
    // The flush comes before the time is set, so that buffered bytes written later cannot move the
    // modification time again. An invalid date keeps the time of writing.
    if (!programa.open(QIODevice::WriteOnly) || programa.write("programa") < 0 || !programa.flush() ||
        (modified.isValid() && !programa.setFileTime(modified, QFileDevice::FileModificationTime)))
        return ::testing::AssertionFailure() << "cannot write the program file";
    return ::testing::AssertionSuccess();
}
