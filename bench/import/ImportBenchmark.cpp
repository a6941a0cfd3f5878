// Import of fixed-width files of the three kinds: 10,000, 100,000 and 1,000,000 valid records each, and
// 100,000 vouchers of which 1% are bad. Each import runs in a process of its own so that its peak memory
// (VmHWM) is its own. Alongside, the sqlcipher shell imports the same rows as CSV into an encrypted database
// in the same folder; the ratio is the import's time over the shell's.
//
// Each figure is the median of --runs runs (3 unless told); the peak memory is the largest of them.
//
//   bench_import [--sizes 10000,100000,1000000] [--runs N] [--folder DIR]

#include "support/BenchSupport.h"

#include "filing/FilingCodec.h"
#include "import/ImportService.h"
#include "import/RecordDesign.h"
#include "operations/IdentifierChecks.h"
#include "platform/Settings.h"
#include "shell/Messages.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Database.h"
#include "storage/ReferenceData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

using BenchSupport::SilentMessages;

struct Kind {
    ImportKind kind;
    const char* name;
    // The fields of record r (from 0), each already as wide as the default design wants it.
    std::function<QStringList(qint64 r, bool bad)> record;
};

QString digits(qint64 value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Two items per operation, each half of the operation's total.
QStringList voucher(qint64 r, bool bad) {
    const qint64 total = 100000 + (r / 2) % 50000;
    return {QStringLiteral("01"),
            bad ? QStringLiteral("31022020") : QStringLiteral("10032020"),
            digits(1 + (r / 2) % 20, 4),
            digits(r / 2 + 1, 20),
            QStringLiteral("30712345671"),
            QStringLiteral("PROVEEDOR DE EQUIPOS SA").leftJustified(40),
            QStringLiteral("1"),
            QStringLiteral("BIEN NUMERO %1").arg(r % 2).leftJustified(60),
            QStringLiteral("84581100"),
            QStringLiteral("AR"),
            digits(total, 15),
            digits(total / 2, 15),
            QStringLiteral("01000"),
            QStringLiteral("02000"),
            QStringLiteral("10"),
            QStringLiteral("05")};
}

// The 16-character dispatch number of a registration number, with its check character.
QString dispatchNumber(qint64 registration) {
    const QString first15 = QStringLiteral("08073IC05") + digits(registration, 6);
    for (const QChar c : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
        if (IdentifierChecks::VerificoCaracterDespacho(first15 + c))
            return first15 + c;
    return first15 + QLatin1Char('?');
}

QStringList dispatch(qint64 r, bool bad) {
    const qint64 total = 200000 + (r / 2) % 50000;
    return {bad ? QStringLiteral("31022020") : QStringLiteral("20052020"),
            dispatchNumber(r / 2 + 1),
            QStringLiteral("84713012000B"),
            digits(r % 2 + 1, 4),
            QStringLiteral("50000000016"),
            QStringLiteral("PROVEEDOR URUGUAYO").leftJustified(40),
            digits(total, 15),
            QStringLiteral("1"),
            QStringLiteral("CALDERA").leftJustified(60),
            digits(total / 2, 15),
            QStringLiteral("01000"),
            QStringLiteral("02000"),
            QStringLiteral("10"),
            QStringLiteral("05")};
}

QStringList deposit(qint64 r, bool bad) {
    const qint64 total = 30000 + (r / 2) % 50000;
    return {bad ? QStringLiteral("31022020") : QStringLiteral("01042020"),
            digits(r / 2 + 1, 20),
            digits(total, 15),
            QStringLiteral("6"),
            QStringLiteral("ASESORIA NUMERO %1").arg(r % 2).leftJustified(60),
            digits(total / 2, 15),
            QStringLiteral("01000"),
            QStringLiteral("02000"),
            QStringLiteral("10"),
            QStringLiteral("05")};
}

const QList<Kind>& kinds() {
    static const QList<Kind> all = {{ImportKind::Vouchers, "vouchers", voucher},
                                    {ImportKind::Dispatches, "dispatches", dispatch},
                                    {ImportKind::Deposits, "deposits", deposit}};
    return all;
}

qint64 peakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// The child: one import of one file, printing "seconds<TAB>peak KiB<TAB>status<TAB>records".
int importOnce(const QString& kindName, const QString& path, const QString& folder) {
    QTextStream out(stdout);
    const Kind* kind = nullptr;
    for (const Kind& k : kinds())
        if (QLatin1String(k.name) == kindName)
            kind = &k;
    if (!kind)
        return 2;
    const QString program = BenchSupport::programFolder(folder);
    const Settings settings = Settings::load(program);
    QString error;
    std::unique_ptr<Database> db =
        ApplicationDatabase::CreoBase(ApplicationDatabase::pathIn(program), settings, &error);
    if (!db) {
        out << "cannot create the application database: " << error << Qt::endl;
        return 1;
    }
    ApplicationDatabase::CargoDisenio(
        *db, QDir(program).filePath(QString::fromLatin1(ReferenceData::FileName)), settings);
    ContextoTrabajo contexto;
    contexto.CarpetaAplicacion = program + QLatin1Char('/');
    contexto.CarpetaHost = folder + QLatin1Char('/');
    contexto.CuitInformante = 20123456786.0;
    contexto.NroExpedienteActivo = QStringLiteral("S0100001232020");
    contexto.RgMEPActivo = QStringLiteral("00122020");
    contexto.FechaPresentacionActiva = QStringLiteral("20200615");
    contexto.TipoInversionActivo = QStringLiteral("A");
    contexto.BaseAplicacion = db.get();
    const RecordDesign design =
        RecordDesign::load(*db, QStringLiteral("DisenioImportacion"), ImportKindRules::of(kind->kind).code)
            .design;
    SilentMessages messages;

    QElapsedTimer timer;
    timer.start();
    const ImportEngine::Outcome outcome =
        ImportService::importo(*db, contexto, settings, messages, kind->kind, design, path);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const char* status = outcome.imported()                                          ? "imported"
                         : outcome.status == ImportEngine::Outcome::Status::Findings ? "findings"
                                                                                     : "failed";
    out << seconds << '\t' << peakKiB() << '\t' << status << '\t' << outcome.records << Qt::endl;
    return 0;
}

// The fixed-width file and the same rows as CSV, written a record at a time.
// Scattered: the first lines of all operations, then their second lines, so that every operation's lines lie
// apart and the import goes through its staging table.
bool writeFiles(const Kind& kind, qint64 count, int badPerHundred, bool scattered, const QString& fixed,
                const QString& csv) {
    QFile text(fixed);
    QFile rows(csv);
    if (!text.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !rows.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 half = (count + 1) / 2;
    for (qint64 line = 0; line < count; ++line) {
        const qint64 r = !scattered ? line : line < half ? 2 * line : 2 * (line - half) + 1;
        const bool bad = badPerHundred > 0 && r % 100 == 50;
        const QStringList fields = kind.record(r, bad);
        text.write(FilingCodec::toWindows1252(fields.join(QString())) + "\r\n");
        QStringList quoted;
        for (const QString& field : fields)
            quoted << QLatin1Char('"') + field + QLatin1Char('"');
        rows.write(quoted.join(QLatin1Char(',')).toUtf8() + '\n');
    }
    return true;
}

// The sqlcipher shell's import of the CSV rows into a new encrypted database: seconds, or -1.
double shellImport(const QString& shell, const QString& csv, int columns, const QString& folder,
                   const QString& password) {
    const QString database = QDir(folder).filePath(QStringLiteral("shell.db"));
    QFile::remove(database);
    QStringList names;
    for (int i = 1; i <= columns; ++i)
        names << QStringLiteral("c%1 TEXT").arg(i);
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(shell, {database});
    if (!process.waitForStarted())
        return -1;
    // The key goes in on standard input, never on the command line.
    process.write(QStringLiteral("PRAGMA key = '%1';\nCREATE TABLE t (%2);\n.mode csv\n.import %3 t\n.quit\n")
                      .arg(QString(password).replace(QLatin1Char('\''), QStringLiteral("''")),
                           names.join(QStringLiteral(", ")), csv)
                      .toUtf8());
    process.closeWriteChannel();
    process.waitForFinished(-1);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    QFile::remove(database);
    return process.exitCode() == 0 ? seconds : -1;
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 5 && arguments.at(1) == QLatin1String("--child"))
        return importOnce(arguments.at(2), arguments.at(3), arguments.at(4));

    QTextStream out(stdout);
    QList<qint64> sizes = {10000, 100000, 1000000};
    int repeats = 3;
    QString parent = QStringLiteral(LEY_BUILD_DIR);
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments.at(i) == QLatin1String("--sizes")) {
            sizes.clear();
            for (const QString& size : arguments.at(i + 1).split(QLatin1Char(',')))
                sizes << size.toLongLong();
        } else if (arguments.at(i) == QLatin1String("--runs")) {
            repeats = std::max(1, arguments.at(i + 1).toInt());
        } else if (arguments.at(i) == QLatin1String("--folder")) {
            parent = arguments.at(i + 1);
        }
    }
    QTemporaryDir work(QDir(parent).filePath(QStringLiteral("bench-import-XXXXXX")));
    if (!work.isValid()) {
        out << "cannot make a working folder in " << parent << Qt::endl;
        return 1;
    }
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    const QString password = Settings::load(QStringLiteral(LEY_SOURCE_DIR "/data")).databasePassword;

    struct Run {
        const Kind* kind;
        qint64 count;
        int bad;
        bool scattered = false;
    };
    QList<Run> runs;
    for (const Kind& kind : kinds())
        for (qint64 size : sizes)
            runs << Run{&kind, size, 0};
    const qint64 usual = sizes.contains(100000) ? 100000 : sizes.first();
    runs << Run{&kinds().first(), usual, 1} << Run{&kinds().first(), usual, 0, true};

    out << "import of fixed-width files (each in its own process) against the sqlcipher shell's .import of "
           "the same rows as CSV, medians of "
        << repeats << " runs" << Qt::endl;
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
               .arg(QStringLiteral("kind"), -11)
               .arg(QStringLiteral("records"), 9)
               .arg(QStringLiteral("bad"), 4)
               .arg(QStringLiteral("import s"), 9)
               .arg(QStringLiteral("peak MB"), 8)
               .arg(QStringLiteral("shell s"), 8)
               .arg(QStringLiteral("ratio"), 6)
        << Qt::endl;
    int status = 0;
    for (const Run& run : runs) {
        const QString fixed = work.filePath(QStringLiteral("datos.txt"));
        const QString csv = work.filePath(QStringLiteral("datos.csv"));
        if (!writeFiles(*run.kind, run.count, run.bad, run.scattered, fixed, csv)) {
            out << "cannot write the files" << Qt::endl;
            return 1;
        }
        QList<double> seconds;
        QList<double> shellSeconds;
        double peakKibibytes = 0;
        QString outcome;
        qint64 records = -1;
        const int columns = int(run.kind->record(0, false).size());
        for (int repeat = 0; repeat < repeats; ++repeat) {
            QProcess child;
            child.start(application.applicationFilePath(),
                        {QStringLiteral("--child"), QLatin1String(run.kind->name), fixed, work.path()});
            child.waitForFinished(-1);
            const QStringList figures =
                QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char('\t'));
            if (child.exitCode() != 0 || figures.size() != 4) {
                out << run.kind->name << ": the import did not run: " << figures.join(QLatin1Char(' '))
                    << QString::fromUtf8(child.readAllStandardError()) << Qt::endl;
                break;
            }
            seconds << figures.at(0).toDouble();
            peakKibibytes = std::max(peakKibibytes, figures.at(1).toDouble());
            outcome = figures.at(2);
            records = figures.at(3).toLongLong();
            if (!shell.isEmpty())
                shellSeconds << shellImport(shell, csv, columns, work.path(), password);
        }
        if (seconds.size() != repeats) {
            status = 1;
            continue;
        }
        const double importTime = median(seconds);
        const double shellTime = shellSeconds.contains(-1) ? -1 : median(shellSeconds);
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7  %8")
                   .arg(QLatin1String(run.kind->name), -11)
                   .arg(run.count, 9)
                   .arg(QStringLiteral("%1%").arg(run.bad), 4)
                   .arg(importTime, 9, 'f', 2)
                   .arg(peakKibibytes / 1024.0, 8, 'f', 1)
                   .arg(shellTime < 0 ? QStringLiteral("-") : QString::number(shellTime, 'f', 2), 8)
                   .arg(
                       shellTime <= 0 ? QStringLiteral("-") : QString::number(importTime / shellTime, 'f', 2),
                       6)
                   .arg(outcome + (run.scattered ? QStringLiteral(", lines scattered") : QString()))
            << Qt::endl;
        const bool expected = (run.bad > 0) == (outcome == QLatin1String("findings")) && records == run.count;
        if (!expected)
            status = 1;
    }
    if (shell.isEmpty())
        out << "the sqlcipher shell was not found: no ratio" << Qt::endl;
    return status;
}
