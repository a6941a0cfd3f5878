#pragma once

#include "import/ImportEngine.h"
#include "import/ImportSamples.h"
#include "import/ImportService.h"
#include "import/ImportTables.h"
#include "import/RecordDesign.h"
#include "platform/Windows1252.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Database.h"
#include "storage/ReferenceData.h"
#include "support/RecordingMessages.h"
#include "support/Succeeded.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A fresh application database with one active application (filing date 15/06/2020, investment type "A")
// and files of records laid out by the default designs.
class ImportFixture : public ::testing::Test {
  protected:
    static constexpr double kTaxpayer = 20123456786;

    void SetUp() override {
        settings = folder.settings();
        auto opened = ApplicationDatabase::CreoBase(ApplicationDatabase::pathIn(folder.path()),
                                                    settings.databasePassword);
        ASSERT_TRUE(succeeded(opened));
        db = std::move(opened.value());
        ApplicationDatabase::CargoDisenio(*db, folder.file(QString::fromLatin1(ReferenceData::FileName)),
                                          settings.databasePassword);
        contexto.CarpetaAplicacion = folder.path() + QLatin1Char('/');
        contexto.CarpetaHost = folder.hostFolder() + QLatin1Char('/');
        contexto.CuitInformante = kTaxpayer;
        contexto.NroExpedienteActivo = QStringLiteral("S0100001232020");
        contexto.RgMEPActivo = QStringLiteral("00122020");
        contexto.FechaPresentacionActiva = QStringLiteral("20200615");
        contexto.TipoInversionActivo = QStringLiteral("A");
        contexto.NroVerificadorActivo = QStringLiteral("000000");
        contexto.SeparadorDecimal = QLatin1Char(',');
        contexto.SeparadorMiles = QLatin1Char('.');
        contexto.BaseAplicacion = db.get();
    }

    RecordDesign design(ImportKind kind) {
        const RecordDesign::Loaded loaded =
            RecordDesign::load(*db, QStringLiteral("DisenioImportacion"), ImportKindRules::of(kind).code);
        EXPECT_TRUE(loaded.ok()) << loaded.error.toStdString();
        return loaded.design;
    }

    // The fields placed at their design positions, each filled with blanks to its width or cut to it.
    QString line(ImportKind kind, const QStringList& fields) {
        const RecordDesign d = design(kind);
        QString text(d.recordLength(), QLatin1Char(' '));
        for (const RecordDesign::Field& field : d.fields()) {
            if (field.orden > fields.size())
                continue;
            const QString value =
                fields.at(field.orden - 1).leftJustified(field.longitud, QLatin1Char(' '), true);
            text.replace(field.desde - 1, field.longitud, value);
        }
        return text;
    }

    // A file of the lines, encoded in Windows-1252, each ended by `end`.
    QString file(const QStringList& lines, const QString& name = QStringLiteral("datos.txt"),
                 const QByteArray& end = "\r\n") {
        const QString path = QDir(files.path()).filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& l : lines)
            out.write(Windows1252::encode(l) + end);
        return path;
    }

    ImportEngine::Outcome import(ImportKind kind, const QString& path) {
        return ImportService::importFile(*db, contexto, settings, kind, design(kind), path);
    }

    struct Finding {
        qint64 record;
        QString text;
        bool operator==(const Finding& o) const { return record == o.record && text == o.text; }
    };
    QList<Finding> findings() {
        QList<Finding> all;
        EXPECT_TRUE(ImportTables::eachFinding(*db, [&](const ImportTables::Finding& f) {
            all << Finding{f.record, f.text};
        }));
        return all;
    }
    QStringList findingTexts() {
        QStringList texts;
        for (const Finding& f : findings())
            texts << f.text;
        return texts;
    }

    qint64 count(const QString& table, const QString& condition = QStringLiteral("1 = 1")) {
        return db->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, condition))
            .toLongLong();
    }

    TempProgramFolder folder;
    QTemporaryDir files;
    Settings settings;
    std::unique_ptr<Database> db;
    RecordingMessages messages;
    ContextoTrabajo contexto;
};
