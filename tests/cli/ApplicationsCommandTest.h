#pragma once

#include "cli/CliApplication.h"
#include "cli/CommandRegistry.h"
#include "cli/ExitStatus.h"
#include "platform/Clock.h"
#include "storage/AbroBase.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Database.h"
#include "storage/HostWriter.h"
#include "storage/Statement.h"
#include "support/CliRun.h"
#include "support/Succeeded.h"
#include "support/TempProgramFolder.h"

#include <QDate>

#include <gtest/gtest.h>

#include <memory>

// A taxpayer in the host and its application database; the register's batch commands run in-process
// through the tool's own registry. Today is 15/06/2024.
class RegisterCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Clock::setSource([] { return QDate(2024, 6, 15); });
        ASSERT_TRUE(taxpayerWithDatabase(folder, QStringLiteral("30-71111111-0")));
    }
    void TearDown() override { Clock::setSource({}); }

    CliRun tool(const QStringList& arguments) {
        return runCli(QStringList{QStringLiteral("--folder"), folder.path(), QStringLiteral("--cuit"),
                                  QStringLiteral("30-71111111-0")} +
                          arguments,
                      folder.path());
    }

    std::unique_ptr<Database> open() {
        auto opened =
            AbroBase(ApplicationDatabase::pathIn(folder.path()), folder.settings().databasePassword);
        EXPECT_TRUE(succeeded(opened));
        return opened.ok() ? std::move(opened.value()) : nullptr;
    }
    void sql(const QString& statement, const QVariantList& values = {}) {
        auto db = open();
        ASSERT_TRUE(db->run(statement, values)) << db->lastError().toStdString();
    }
    qint64 count(const QString& table) {
        return open()->scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
    }

    // A stored header of the taxpayer.
    void storeHeader(const QString& nroExpediente, const QString& rgMEP, const QString& secuencia,
                     const QString& verificador, const QString& fecha, double cuit = 30711111110.0) {
        sql(QStringLiteral(
                "INSERT INTO Cabecera (CUIT, NroExpediente, RgMEP, MarcaTC, MarcaPromovido, TipoInversion, "
                "Secuencia, NroVerificador, FechaPresentacion, MarcaPyme, MarcaExportador) VALUES (?1, ?2, "
                "?3, '2', 'N', 'B', ?4, ?5, ?6, 'N', 'S')"),
            {cuit, nroExpediente, rgMEP, secuencia, verificador, fecha});
    }

    TempProgramFolder folder;
};
