/*
 * Test base that creates the active application before each test and loads the import designs
 * stored in its database. It lays out sample fields as fixed-width lines, writes them to
 * Windows-1252 files in a temporary folder and runs the import service on them. It then reads back
 * the findings the run recorded. The helpers line, file and import are chained in that order.
 * design, import and findings all use the database and context that SetUp creates.
 */
#pragma once

#include "import/ImportEngine.h"
#include "import/ImportSamples.h"
#include "import/ImportService.h"
#include "import/ImportTables.h"
#include "import/RecordDesign.h"
#include "platform/Windows1252.h"
#include "storage/Database.h"
#include "support/ActiveApplication.h"
#include "support/RecordingMessages.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The active application (filing date 15/06/2020, investment type "A") and files of records laid out by the
// default designs.
class ImportFixture : public ::testing::Test, protected ActiveApplication {
  protected:
    void SetUp() override {
        // The ASSERT ends the test before its body runs if the application cannot be created;
        // settings are read only after creation succeeds.
        ASSERT_TRUE(create(
            {.header = {.FechaPresentacion = "15062020", .NroVerificador = "000000", .TipoInversion = "A"}}));
        settings = folder.settings();
    }

    RecordDesign design(ImportKind kind) {
        const Outcome<RecordDesign> loaded =
            RecordDesign::load(*db, QStringLiteral("DisenioImportacion"), ImportKindRules::of(kind).code);
        // A design that fails to load fails the test but still returns an empty design, so the
        // caller carries on.
        EXPECT_TRUE(loaded.ok()) << loaded.message().toStdString();
        return loaded.ok() ? loaded.value() : RecordDesign();
    }

    // The fields placed at their design positions, each filled with blanks to its width or cut to it.
    QString line(ImportKind kind, const QStringList& fields) {
        const RecordDesign d = design(kind);
        QString text(d.recordLength(), QLatin1Char(' '));
        for (const RecordDesign::Field& field : d.fields()) {
            // Fields past the end of the given list stay blank, so a shorter list yields a line
            // whose trailing fields are empty.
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
        // Truncate makes a second file with the same name replace the earlier one instead of
        // adding to it.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& l : lines)
            out.write(Windows1252::encode(l) + end);
        return path;
    }

    ImportEngine::RunResult import(ImportKind kind, const QString& path) {
        return ImportService::importFile(*db, context, settings, kind, design(kind), path);
    }

    struct Finding {
        qint64 record;
        QString text;
        bool operator==(const Finding& o) const { return record == o.record && text == o.text; }
    };
    QList<Finding> findings() {
        QList<Finding> all;
        // Findings are collected in the order eachFinding gives them; a failing read fails the
        // test and returns what was gathered so far.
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

    // Removed together with its files when the fixture is destroyed.
    QTemporaryDir files;
    Settings settings;
    RecordingMessages messages;
};
