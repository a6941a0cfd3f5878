#pragma once

#include "platform/Messages.h"
#include "platform/Settings.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationDatabase.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTextStream>

#include <memory>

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

// The process's peak resident memory (VmHWM) in KiB, or -1.
inline qint64 peakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// A new application database in the program folder; nullptr after saying why on `out`.
inline std::unique_ptr<Database> applicationDatabase(const QString& program, QTextStream& out) {
    auto created = ApplicationDatabase::CreoBase(ApplicationDatabase::pathIn(program),
                                                 Settings::load(program).databasePassword);
    if (!created.ok()) {
        out << "cannot create the application database: " << created.message() << Qt::endl;
        return nullptr;
    }
    return std::move(created.value());
}

// The working context with kKey's application active, in `program`, on `db`.
inline ContextoTrabajo context(const QString& program, Database* db) {
    ContextoTrabajo contexto;
    contexto.CarpetaAplicacion = program + QLatin1Char('/');
    contexto.CuitInformante = kKey.CUIT;
    contexto.ApynInformante = QStringLiteral("PETROLERA DEL NORTE SA");
    contexto.DomicilioFiscal = QStringLiteral("AV CORRIENTES 1234 CABA");
    contexto.NroExpedienteActivo = kKey.NroExpediente;
    contexto.RgMEPActivo = kKey.RgMEP;
    contexto.FechaPresentacionActiva = QStringLiteral("20200615");
    contexto.TipoInversionActivo = QStringLiteral("A");
    contexto.SecuenciaActiva = QStringLiteral("00");
    contexto.NroPresentacion = QStringLiteral("0");
    contexto.BaseAplicacion = db;
    return contexto;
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
