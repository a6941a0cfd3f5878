#pragma once

#include "shell/Messages.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

// What the benchmarks share: the demonstration application's key, timing, a program folder of their own and
// messages that nobody reads.
namespace BenchSupport {

inline const ApplicationKey kKey{20123456786.0, QStringLiteral("S0100001232020"), QStringLiteral("00122020")};

inline double milliseconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// Answers every question with its default and shows nothing.
class SilentMessages : public Messages {
  protected:
    Answer present(const Box& box) override { return box.defaultAnswer; }
};

// A fresh program folder "Ley48217G" under `parent`, with the settings file and the built reference database.
inline QString programFolder(const QString& parent) {
    const QString program = QDir(parent).filePath(QStringLiteral("Ley48217G"));
    QDir(program).removeRecursively();
    QDir().mkpath(program);
    QFile::copy(QStringLiteral(LEY_SOURCE_DIR "/data/Ley48217G.ini"),
                QDir(program).filePath(QStringLiteral("Ley48217G.ini")));
    QFile::copy(QStringLiteral(LEY_BUILD_DIR "/SI010000.MDB"),
                QDir(program).filePath(QStringLiteral("SI010000.MDB")));
    return program;
}

// The application's register row (kKey), not generated.
inline bool storeApplication(Database& db) {
    return db.run(QStringLiteral("INSERT INTO Cabecera (CUIT, NroExpediente, RgMEP, MarcaTC, MarcaPromovido, "
                                 "MarcaExportador, MarcaPyme, Secuencia, FechaPresentacion, NroVerificador, "
                                 "TipoInversion) VALUES (?1, ?2, ?3, '1', 'S', 'N', 'S', '00', '10032021', "
                                 "'000000', 'A')"),
                  kKey.values());
}

}  // namespace BenchSupport
