/*
 * Fixture for the register's command-line tests. SetUp creates a taxpayer in the host with its
 * application database and fixes the date, then drops its own connection. tool() runs the program
 * in-process with the folder and CUIT flags put in front of each argument list. The other helpers
 * each open their own short-lived connection, so the test holds no connection while a command
 * runs.
 */
#pragma once

#include "cli/CliApplication.h"
#include "cli/CommandRegistry.h"
#include "cli/ExitStatus.h"
#include "platform/Clock.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "support/ActiveApplication.h"
#include "support/CliRun.h"

#include <QDate>

#include <gtest/gtest.h>

#include <memory>

// A taxpayer in the host and its application database; the register's batch commands run in-process
// through the tool's own registry. Today is 15/06/2024.
class RegisterCommandTest : public ::testing::Test, protected ActiveApplication {
  protected:
    void SetUp() override {
        Clock::setSource([] { return QDate(2024, 6, 15); });
        // The CUIT is given in dashed form here; storeHeader's default 30711111110 is the same
        // digits as a number.
        ASSERT_TRUE(create({.taxpayer = {.cuit = "30-71111111-0"}, .inHost = true, .registered = false}));
        db.reset();  // each command opens the database itself
    }
    void TearDown() override { Clock::setSource({}); }

    CliRun tool(const QStringList& arguments) {
        // The folder and CUIT flags always come first, so a test's arguments follow the selection
        // of taxpayer and folder.
        return runCli(QStringList{QStringLiteral("--folder"), folder.path(), QStringLiteral("--cuit"),
                                  QStringLiteral("30-71111111-0")} +
                          arguments,
                      folder.path());
    }

    std::unique_ptr<Database> open() { return folder.openDatabase(); }
    void sql(const QString& statement, const QVariantList& values = {}) {
        // The connection closes when this helper returns.
        auto db = open();
        ASSERT_TRUE(db->run(statement, values)) << db->lastError().toStdString();
    }
    qint64 count(const QString& table) {
        // The table name is joined into the SQL unchecked, so only fixed test names belong here.
        return open()->scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
    }

    // A stored header of the taxpayer.
    void storeHeader(const QString& nroExpediente, const QString& rgMEP, const QString& secuencia,
                     const QString& verificador, const QString& fecha, double cuit = 30711111110.0) {
        // These marks are the values the applications listing prints as "2", "N", "B", "N", "S".
        ASSERT_TRUE(ActiveApplication::storeHeader(*open(), {cuit, nroExpediente, rgMEP},
                                                   {.MarcaTC = "2",
                                                    .Secuencia = secuencia,
                                                    .FechaPresentacion = fecha,
                                                    .NroVerificador = verificador,
                                                    .TipoInversion = "B",
                                                    .MarcaPromovido = "N",
                                                    .MarcaPyme = "N",
                                                    .MarcaExportador = "S"}));
    }
};
