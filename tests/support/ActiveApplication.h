#pragma once

#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "support/TempProgramFolder.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

// What the tests of an application start from: a fresh program folder with the application database open, a
// working context holding the taxpayer, and one application stored in Cabecera that the context holds as the
// active one, selected as the register selects it. Build it with ASSERT_TRUE(create({...})) in SetUp; a suite
// states what it needs otherwise (another taxpayer, the taxpayer also in the host, no application yet, other
// header values) in the options rather than building its own.
class ActiveApplication {
  public:
    // Cabecera's values besides the key, as stored; a null one is stored null.
    struct Header {
        QVariant MarcaTC = QStringLiteral("1");
        QVariant Secuencia = QStringLiteral("00");
        QVariant FechaPresentacion = {};  // ddmmyyyy
        QVariant NroVerificador = {};
        QVariant TipoInversion = {};
        QVariant MarcaPromovido = {};
        QVariant MarcaPyme = {};
        QVariant MarcaExportador = {};
    };

    struct Options {
        TempProgramFolder::Taxpayer taxpayer = {};
        bool inHost = false;     // also in the host databases, for the batch tool and the start-up
        bool registered = true;  // false: the register holds no application yet
        QString nroExpediente = QStringLiteral("S0100001232020");
        QString rgMEP = QStringLiteral("00122020");
        Header header = {};
    };

    ::testing::AssertionResult create(const Options& options);
    ::testing::AssertionResult create();

    // The active application's key (also before any is registered).
    ApplicationKey key() const { return m_key; }
    // A header of `key` in Cabecera.
    static ::testing::AssertionResult storeHeader(Database& db, const ApplicationKey& key,
                                                  const Header& header);
    ::testing::AssertionResult storeHeader(const ApplicationKey& key, const Header& header) {
        return storeHeader(*db, key, header);
    }
    // The rows of `table` that meet `condition`, with its values bound.
    qint64 count(const QString& table, const QString& condition = QStringLiteral("1 = 1"),
                 const QVariantList& values = {}) const {
        return db->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, condition), values)
            .toLongLong();
    }
    // Drops the fixture's connection, for a program that opens the database itself or replaces its file.
    void closeDatabase() {
        context.BaseAplicacion = nullptr;
        db.reset();
    }

    TempProgramFolder folder;
    std::unique_ptr<Database> db;
    ContextoTrabajo context;

  private:
    ApplicationKey m_key;
};
