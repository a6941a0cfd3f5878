#pragma once

#include "platform/Settings.h"
#include "storage/Database.h"
#include "storage/HostWriter.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A fresh program folder inside a fresh host folder: settings file and reference database copied from the
// build, nothing else. The host databases go in hostFolder(). The tests reach the program's databases only
// through this class, so that how they are created and opened is written once.
class TempProgramFolder {
  public:
    TempProgramFolder();

    QString path() const { return m_program; }
    QString hostFolder() const { return m_root.path(); }
    QString file(const QString& name) const;
    Settings settings() const { return Settings::load(m_program); }

    // The application database as the program creates it at start-up: tables, stored queries, import design
    // and version row.
    ::testing::AssertionResult createDatabase() const;
    // A connection to the application database, or to another of the program's databases at `path`; null,
    // failing the test, when it does not open.
    std::unique_ptr<Database> openDatabase(const QString& path = {}) const;

    // The writer of the host databases in hostFolder().
    HostWriter host() const { return HostWriter(hostFolder(), settings().databasePassword); }

    // A taxpayer as the host databases hold it.
    struct Taxpayer {
        QString cuit =
            QStringLiteral("20-12345678-6");  // as the host stores it and the command line passes it
        QString name = QStringLiteral("PETROLERA DEL NORTE SA");
        int closingMonth = 12;
        bool withDomicile = true;
        QString street = {};
        QString number = {};
        QString locality = {};
        bool withActivity = true;
    };
    ::testing::AssertionResult addToHost(const Taxpayer& taxpayer) const;

    // Copies report templates of data/reports into the folder: the ones named, or all of them.
    ::testing::AssertionResult addTemplates(const QStringList& names = {}) const;
    // The program file whose date the filing file's trailer carries; `modified` when given.
    ::testing::AssertionResult addProgramFile(const QDateTime& modified = {}) const;

  private:
    QTemporaryDir m_root;
    QString m_program;
};
