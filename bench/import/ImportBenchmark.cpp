// Import of fixed-width files of the three kinds, made of generated operations shaped as real ones (a few
// hundred issuers numbering their vouchers from 1 per point of sale, 1 to 20 items an operation): 10,000,
// 100,000 and 1,000,000 valid records each, with every operation's lines together, shuffled, and sorted by
// description; and 100,000 vouchers of which 1% are bad. Each import runs in a process of its own so that its
// peak memory (VmHWM) is its own. Alongside, the sqlcipher shell imports the same rows as CSV into an
// encrypted database in the same folder; the ratio is the import's time over the shell's.
//
// Each figure is the median of --runs runs (3 unless told); the peak memory is the largest of them.
//
//   bench_import [--sizes 10000,100000,1000000] [--kinds vouchers,dispatches,deposits]
//                [--orders together,shuffled,description] [--bad no] [--runs N] [--folder DIR]
//                [--against OTHER_BENCH_IMPORT] [--write-to DIR] [--workbook no]
//
// Then the same 100,000 vouchers (or the first size) as a workbook typed as an office suite keeps it (codes
// as numbers without their zeros, dates as date cells, amounts in pesos), imported beside the fixed-width
// file; --workbook no leaves it out.
//
// --against runs another build of this benchmark (an earlier version of the program) on the same files, turn
// about with this one, and prints its figures alongside: before and after in one run, on a machine whose load
// changes. --write-to only writes the files of each run into DIR (KIND-SIZE-ORDER.txt and .csv), for a
// profiler to run the child on one of them: `bench_import --child KIND FILE FOLDER`.

#include "support/BenchSupport.h"
#include "support/RealShapes.h"

#include "import/ImportService.h"
#include "import/ImportTables.h"
#include "import/RecordDesign.h"
#include "import/SheetColumns.h"
#include "operations/IdentifierChecks.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/Windows1252.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Database.h"
#include "storage/ReferenceData.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <xlsxwriter.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using RealShapes::Item;
using RealShapes::Operation;

// The filing date of the benchmark's application: every generated date lies before it.
const QString kFechaPresentacion = QStringLiteral("20240430");

struct Kind {
    ImportKind kind;
    const char* name;
    RealShapes::Shape shape;  // the generator's mix: this kind alone
    // The fields of one item of an operation, each as wide as the default design wants it.
    QStringList (*record)(const Operation& operation, const Item& item, bool bad);
};

QString digits(qint64 value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString amount(double value) {
    return digits(std::llround(value * 100), 15);
}

QString text(const QString& value, int width) {
    return value.left(width).leftJustified(width);
}

// Rates in hundredths of a percent, years in whole numbers.
QStringList amortization(const Item& item) {
    return {digits(std::llround(item.tasaSinBene * 100), 5), digits(std::llround(item.tasaConBene * 100), 5),
            digits(std::llround(item.vidaUtil), 2), digits(std::llround(item.anioAmorti), 2)};
}

// A bad record carries an impossible date.
QString date(const Operation& operation, bool bad) {
    return bad ? QStringLiteral("31022020") : operation.fecha;
}

QStringList voucher(const Operation& operation, const Item& item, bool bad) {
    return QStringList{operation.tipo,
                       date(operation, bad),
                       operation.puntoVenta,
                       operation.numero.rightJustified(20, QLatin1Char('0')),
                       digits(qint64(operation.cuitEmisor), 11),
                       text(operation.denoEmisor, 40),
                       item.identificacion,
                       text(item.descripcion, 60),
                       item.ncm,
                       item.pais,
                       amount(operation.total),
                       amount(item.neto)} +
           amortization(item);
}

// The generator's tariff positions end in a fixed letter; the import checks it, so it is made right.
QString tariffPosition(const QString& position) {
    const QString first11 = position.left(11);
    for (const QChar c : QStringLiteral("ABCDEFGHJKLMNPQRTUVWXYZ"))
        if (IdentifierChecks::VerificoPosicionArancelaria(first11, QString(c)))
            return first11 + c;
    return position;
}

QStringList dispatch(const Operation& operation, const Item& item, bool bad) {
    return QStringList{date(operation, bad),
                       operation.numero,
                       tariffPosition(item.posicion),
                       item.itemNumber,
                       digits(qint64(operation.cuitEmisor), 11),
                       text(operation.denoEmisor, 40),
                       amount(operation.total),
                       item.identificacion,
                       text(item.descripcion, 60),
                       amount(item.neto)} +
           amortization(item);
}

// Services are identified as such.
QStringList deposit(const Operation& operation, const Item& item, bool bad) {
    return QStringList{date(operation, bad),       operation.numero.rightJustified(20, QLatin1Char('0')),
                       amount(operation.total),    QStringLiteral("6"),
                       text(item.descripcion, 60), amount(item.neto)} +
           amortization(item);
}

RealShapes::Shape only(int vouchers, int dispatches) {
    RealShapes::Shape shape;
    shape.vouchersInTen = vouchers;
    shape.dispatchesInTen = dispatches;
    return shape;
}

const QList<Kind>& kinds() {
    static const QList<Kind> all = {{ImportKind::Vouchers, "vouchers", only(10, 0), voucher},
                                    {ImportKind::Dispatches, "dispatches", only(0, 10), dispatch},
                                    {ImportKind::Deposits, "deposits", only(0, 0), deposit}};
    return all;
}

// The orders a file's lines come in: every operation's lines together, as an accounting system writes
// them; shuffled; sorted by description, as an export sorted on a column of its own.
enum class Order { Together, Shuffled, ByDescription };

QString orderName(Order order) {
    switch (order) {
        case Order::Together:
            return QStringLiteral("together");
        case Order::Shuffled:
            return QStringLiteral("shuffled");
        case Order::ByDescription:
            return QStringLiteral("by description");
    }
    return {};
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
    auto created =
        ApplicationDatabase::CreoBase(ApplicationDatabase::pathIn(program), settings.databasePassword);
    if (!created.ok()) {
        out << "cannot create the application database: " << created.message() << Qt::endl;
        return 1;
    }
    const std::unique_ptr<Database>& db = created.value();
    ApplicationDatabase::CargoDisenio(
        *db, QDir(program).filePath(QString::fromLatin1(ReferenceData::FileName)), settings.databasePassword);
    ContextoTrabajo contexto;
    contexto.CarpetaAplicacion = program + QLatin1Char('/');
    contexto.CarpetaHost = folder + QLatin1Char('/');
    contexto.CuitInformante = 20123456786.0;
    contexto.NroExpedienteActivo = QStringLiteral("S0100001232020");
    contexto.RgMEPActivo = QStringLiteral("00122020");
    contexto.FechaPresentacionActiva = kFechaPresentacion;
    contexto.TipoInversionActivo = QStringLiteral("A");
    contexto.BaseAplicacion = db.get();
    const RecordDesign design =
        RecordDesign::load(*db, QStringLiteral("DisenioImportacion"), ImportKindRules::of(kind->kind).code)
            .value();
    QElapsedTimer timer;
    timer.start();
    const ImportEngine::RunResult outcome =
        ImportService::importFile(*db, contexto, settings, kind->kind, design, path);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const char* status = outcome.imported()                                            ? "imported"
                         : outcome.status == ImportEngine::RunResult::Status::Findings ? "findings"
                                                                                       : "failed";
    out << seconds << '\t' << BenchSupport::peakKiB() << '\t' << status << '\t' << outcome.records
        << Qt::endl;
    if (!outcome.message.isEmpty())
        QTextStream(stderr) << outcome.message << Qt::endl;
    // The first findings, for a file that should have had none.
    int shown = 0;
    ImportTables::eachFinding(*db, [&](const ImportTables::Finding& finding) {
        if (shown++ < 3)
            QTextStream(stderr) << finding.record << ": " << finding.text << Qt::endl;
    });
    return 0;
}

// One line of the file: the fixed-width record, the same fields as a CSV row, and the description it may be
// sorted by.
struct Line {
    QByteArray fixed;
    QByteArray csv;
    QString descripcion;
};

// The file of `count` records of generated operations of the kind, in the order asked, and the same rows as
// CSV. With badPerHundred, that many records in a hundred carry an impossible date. Returns the operations'
// count, or -1 when the files cannot be written.
qint64 writeFiles(const Kind& kind, qint64 count, int badPerHundred, Order order, const QString& fixed,
                  const QString& csv) {
    QFile text(fixed);
    QFile rows(csv);
    if (!text.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !rows.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    const std::vector<Operation> operations = RealShapes::Generator(kind.shape).operations(count);
    std::vector<Line> lines;
    lines.reserve(size_t(count));
    qint64 r = 0;
    for (const Operation& operation : operations) {
        for (const Item& item : operation.items) {
            const bool bad = badPerHundred > 0 && r++ % 100 < badPerHundred;
            const QStringList fields = kind.record(operation, item, bad);
            QStringList quoted;
            for (const QString& field : fields)
                quoted << QLatin1Char('"') + field + QLatin1Char('"');
            lines.push_back({Windows1252::encode(fields.join(QString())) + "\r\n",
                             quoted.join(QLatin1Char(',')).toUtf8() + '\n', item.descripcion});
        }
    }
    if (order == Order::Shuffled) {
        std::mt19937 random(kind.shape.seed);
        std::shuffle(lines.begin(), lines.end(), random);
    } else if (order == Order::ByDescription) {
        std::stable_sort(lines.begin(), lines.end(),
                         [](const Line& a, const Line& b) { return a.descripcion < b.descripcion; });
    }
    for (const Line& line : lines) {
        text.write(line.fixed);
        rows.write(line.csv);
    }
    return qint64(operations.size());
}

// The sqlcipher shell's import of the CSV rows into a new encrypted database, with the shell's own page size
// or the given one: seconds, or -1.
double shellImport(const QString& shell, const QString& csv, int columns, const QString& folder,
                   const QString& password, int pageSize = 0) {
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
    const QString pages =
        pageSize > 0 ? QStringLiteral("PRAGMA cipher_page_size = %1;\n").arg(pageSize) : QString();
    process.write(
        QStringLiteral("PRAGMA key = '%1';\n%2CREATE TABLE t (%3);\n.mode csv\n.import %4 t\n.quit\n")
            .arg(QString(password).replace(QLatin1Char('\''), QStringLiteral("''")), pages,
                 names.join(QStringLiteral(", ")), csv)
            .toUtf8());
    process.closeWriteChannel();
    process.waitForFinished(-1);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    QFile::remove(database);
    return process.exitCode() == 0 ? seconds : -1;
}

// The vouchers of writeFiles() in the order they come together, as the cells of a workbook: false when it
// cannot be written.
bool writeWorkbook(const Kind& kind, qint64 count, const QString& path) {
    // Shared strings, as office suites write them (the reader takes no inline strings).
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Comprobantes");
    lxw_format* dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    lxw_col_t column = 0;
    for (const SheetField& field : SheetColumns::of(ImportKind::Vouchers))
        worksheet_write_string(sheet, 0, column++, field.caption.toUtf8().constData(), nullptr);
    lxw_row_t row = 0;
    for (const Operation& operation : RealShapes::Generator(kind.shape).operations(count)) {
        for (const Item& item : operation.items) {
            ++row;
            auto number = [&](lxw_col_t c, double value) {
                worksheet_write_number(sheet, row, c, value, nullptr);
            };
            auto string = [&](lxw_col_t c, const QString& value) {
                worksheet_write_string(sheet, row, c, value.toUtf8().constData(), nullptr);
            };
            const QDate fecha = QDate::fromString(operation.fecha, QStringLiteral("ddMMyyyy"));
            lxw_datetime when{fecha.year(), fecha.month(), fecha.day(), 0, 0, 0};
            number(0, operation.tipo.toDouble());
            worksheet_write_datetime(sheet, row, 1, &when, dateFormat);
            number(2, operation.puntoVenta.toDouble());
            number(3, operation.numero.toDouble());
            number(4, operation.cuitEmisor);
            string(5, operation.denoEmisor);
            number(6, item.identificacion.toDouble());
            string(7, item.descripcion);
            number(8, item.ncm.toDouble());
            string(9, item.pais);
            number(10, operation.total);
            number(11, item.neto);
            number(12, item.tasaSinBene);
            number(13, item.tasaConBene);
            number(14, item.vidaUtil);
            number(15, item.anioAmorti);
        }
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

}  // namespace

// The figures of one program's imports of one file.
struct Measured {
    QList<double> seconds;
    double peakKibibytes = 0;
    QString outcome;
    qint64 records = -1;
};

// One import in a child process of `program`; false (with the reason printed) when it did not run.
bool importIn(const QString& program, const Kind& kind, const QString& fixed, const QString& folder, bool bad,
              Measured& measured, QTextStream& out) {
    QProcess child;
    child.start(program, {QStringLiteral("--child"), QLatin1String(kind.name), fixed, folder});
    child.waitForFinished(-1);
    const QStringList figures =
        QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char('\t'));
    const QString errors = QString::fromUtf8(child.readAllStandardError());
    if (child.exitCode() != 0 || figures.size() != 4) {
        out << kind.name << ": the import did not run: " << figures.join(QLatin1Char(' ')) << errors
            << Qt::endl;
        return false;
    }
    if (!bad && !errors.isEmpty())
        out << kind.name << ": " << errors;
    measured.seconds << figures.at(0).toDouble();
    measured.peakKibibytes = std::max(measured.peakKibibytes, figures.at(1).toDouble());
    measured.outcome = figures.at(2);
    measured.records = figures.at(3).toLongLong();
    return true;
}

QString ratio(double seconds, double shellSeconds) {
    return shellSeconds <= 0 ? QStringLiteral("-") : QString::number(seconds / shellSeconds, 'f', 2);
}

// The vouchers imported from a workbook beside the same records from a fixed-width file, each in its own
// process: false when either did not import them all.
bool compareWorkbook(const QString& program, const Kind& kind, qint64 count, int repeats,
                     const QString& folder, QTextStream& out) {
    const QString fixed = QDir(folder).filePath(QStringLiteral("libro.txt"));
    const QString csv = QDir(folder).filePath(QStringLiteral("libro.csv"));
    const QString book = QDir(folder).filePath(QStringLiteral("libro.xlsx"));
    QElapsedTimer writing;
    writing.start();
    if (writeFiles(kind, count, 0, Order::Together, fixed, csv) < 0 || !writeWorkbook(kind, count, book)) {
        out << "cannot write the workbook" << Qt::endl;
        return false;
    }
    Measured text;
    Measured sheet;
    for (int repeat = 0; repeat < repeats; ++repeat)
        if (!importIn(program, kind, fixed, folder, false, text, out) ||
            !importIn(program, kind, book, folder, false, sheet, out))
            return false;
    const double textTime = median(text.seconds);
    const double sheetTime = median(sheet.seconds);
    out << Qt::endl
        << "the same " << count << " vouchers as a workbook (" << QFileInfo(book).size() / 1024
        << " KiB) beside "
        << "the fixed-width file, medians of " << repeats << " runs" << Qt::endl
        << QStringLiteral("%1 %2 %3 %4")
               .arg(QStringLiteral("file"), -12)
               .arg(QStringLiteral("import s"), 9)
               .arg(QStringLiteral("peak MB"), 8)
               .arg(QStringLiteral("ratio"), 6)
        << Qt::endl
        << QStringLiteral("%1 %2 %3")
               .arg(QStringLiteral("fixed-width"), -12)
               .arg(textTime, 9, 'f', 2)
               .arg(text.peakKibibytes / 1024.0, 8, 'f', 1)
        << "  " << text.outcome << Qt::endl
        << QStringLiteral("%1 %2 %3 %4")
               .arg(QStringLiteral("workbook"), -12)
               .arg(sheetTime, 9, 'f', 2)
               .arg(sheet.peakKibibytes / 1024.0, 8, 'f', 1)
               .arg(ratio(sheetTime, textTime), 6)
        << "  " << sheet.outcome << Qt::endl;
    return text.records == sheet.records && sheet.outcome == QLatin1String("imported");
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 5 && arguments.at(1) == QLatin1String("--child"))
        return importOnce(arguments.at(2), arguments.at(3), arguments.at(4));

    QTextStream out(stdout);
    QList<qint64> sizes = {10000, 100000, 1000000};
    QStringList kindNames = {QStringLiteral("vouchers"), QStringLiteral("dispatches"),
                             QStringLiteral("deposits")};
    QList<Order> orders = {Order::Together, Order::Shuffled, Order::ByDescription};
    bool withBad = true;
    bool withWorkbook = true;
    int repeats = 3;
    QString parent = QStringLiteral(LEY_BUILD_DIR);
    QString against;
    QString writeTo;
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        const QString& option = arguments.at(i);
        const QStringList values = arguments.at(i + 1).split(QLatin1Char(','));
        if (option == QLatin1String("--sizes")) {
            sizes.clear();
            for (const QString& size : values)
                sizes << size.toLongLong();
        } else if (option == QLatin1String("--kinds")) {
            kindNames = values;
        } else if (option == QLatin1String("--orders")) {
            orders.clear();
            for (const QString& value : values)
                for (Order order : {Order::Together, Order::Shuffled, Order::ByDescription})
                    if (orderName(order).startsWith(value))
                        orders << order;
        } else if (option == QLatin1String("--bad")) {
            withBad = values.first() != QLatin1String("no");
        } else if (option == QLatin1String("--workbook")) {
            withWorkbook = values.first() != QLatin1String("no");
        } else if (option == QLatin1String("--runs")) {
            repeats = std::max(1, values.first().toInt());
        } else if (option == QLatin1String("--folder")) {
            parent = values.first();
        } else if (option == QLatin1String("--against")) {
            against = arguments.at(i + 1);
        } else if (option == QLatin1String("--write-to")) {
            writeTo = arguments.at(i + 1);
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
        Order order;
        int bad = 0;
    };
    QList<Run> runs;
    for (const Kind& kind : kinds()) {
        if (!kindNames.contains(QLatin1String(kind.name)))
            continue;
        for (qint64 size : sizes)
            for (Order order : orders)
                runs << Run{&kind, size, order};
    }
    const qint64 usual = sizes.contains(100000) ? 100000 : sizes.first();
    if (withBad && kindNames.contains(QLatin1String(kinds().first().name)))
        runs << Run{&kinds().first(), usual, Order::Together, 1};

    out << "import of fixed-width files of generated operations (each import in its own process) against the "
           "sqlcipher shell's .import of the same rows as CSV, medians of "
        << repeats << " runs" << Qt::endl;
    const QString header = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                               .arg(QStringLiteral("kind"), -11)
                               .arg(QStringLiteral("records"), 9)
                               .arg(QStringLiteral("operations"), 10)
                               .arg(QStringLiteral("lines"), -14)
                               .arg(QStringLiteral("bad"), 4)
                               .arg(QStringLiteral("import s"), 9)
                               .arg(QStringLiteral("peak MB"), 8)
                               .arg(QStringLiteral("shell s"), 8)
                               .arg(QStringLiteral("ratio"), 6);
    out << header << QStringLiteral(" shell %1 s ratio").arg(Database::PageSize)
        << (against.isEmpty() ? QString() : QStringLiteral("  before s  peak MB  ratio")) << Qt::endl;
    int status = 0;
    for (const Run& run : runs) {
        const QString name = writeTo.isEmpty()
                                 ? QStringLiteral("datos")
                                 : QStringLiteral("%1-%2-%3%4")
                                       .arg(QLatin1String(run.kind->name))
                                       .arg(run.count)
                                       .arg(orderName(run.order).replace(QLatin1Char(' '), QLatin1Char('-')))
                                       .arg(run.bad > 0 ? QStringLiteral("-bad") : QString());
        const QDir folder(writeTo.isEmpty() ? work.path() : writeTo);
        const QString fixed = folder.filePath(name + QStringLiteral(".txt"));
        const QString csv = folder.filePath(name + QStringLiteral(".csv"));
        const qint64 operations = writeFiles(*run.kind, run.count, run.bad, run.order, fixed, csv);
        if (operations < 0) {
            out << "cannot write the files" << Qt::endl;
            return 1;
        }
        if (!writeTo.isEmpty()) {
            out << fixed << Qt::endl;
            continue;
        }
        Measured now;
        Measured before;
        QList<double> shellSeconds;
        QList<double> shellSameSeconds;  // the shell with the program's page size
        const int columns = int(run.kind->record(Operation{}, Item{}, false).size());
        bool ran = true;
        for (int repeat = 0; ran && repeat < repeats; ++repeat) {
            if (!against.isEmpty())
                ran = importIn(against, *run.kind, fixed, work.path(), run.bad > 0, before, out);
            ran = ran && importIn(application.applicationFilePath(), *run.kind, fixed, work.path(),
                                  run.bad > 0, now, out);
            if (ran && !shell.isEmpty())
                shellSeconds << shellImport(shell, csv, columns, work.path(), password);
            if (ran && !shell.isEmpty())
                shellSameSeconds << shellImport(shell, csv, columns, work.path(), password,
                                                Database::PageSize);
        }
        if (!ran) {
            status = 1;
            continue;
        }
        const double importTime = median(now.seconds);
        const double shellTime = shellSeconds.contains(-1) ? -1 : median(shellSeconds);
        const double shellSameTime = shellSameSeconds.contains(-1) ? -1 : median(shellSameSeconds);
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                   .arg(QLatin1String(run.kind->name), -11)
                   .arg(run.count, 9)
                   .arg(operations, 10)
                   .arg(orderName(run.order), -14)
                   .arg(QStringLiteral("%1%").arg(run.bad), 4)
                   .arg(importTime, 9, 'f', 2)
                   .arg(now.peakKibibytes / 1024.0, 8, 'f', 1)
                   .arg(shellTime < 0 ? QStringLiteral("-") : QString::number(shellTime, 'f', 2), 8)
                   .arg(ratio(importTime, shellTime), 6);
        out << QStringLiteral(" %1 %2")
                   .arg(shellSameTime < 0 ? QStringLiteral("-") : QString::number(shellSameTime, 'f', 2), 11)
                   .arg(ratio(importTime, shellSameTime), 5);
        if (!against.isEmpty())
            out << QStringLiteral("  %1 %2 %3")
                       .arg(median(before.seconds), 8, 'f', 2)
                       .arg(before.peakKibibytes / 1024.0, 8, 'f', 1)
                       .arg(ratio(median(before.seconds), shellTime), 6);
        out << "  " << now.outcome << Qt::endl;
        const bool expected =
            (run.bad > 0) == (now.outcome == QLatin1String("findings")) && now.records == run.count;
        if (!expected)
            status = 1;
    }
    if (shell.isEmpty())
        out << "the sqlcipher shell was not found: no ratio" << Qt::endl;
    if (withWorkbook && writeTo.isEmpty() && kindNames.contains(QLatin1String(kinds().first().name)) &&
        !compareWorkbook(application.applicationFilePath(), kinds().first(), usual, repeats, work.path(),
                         out))
        status = 1;
    return status;
}
