// The voucher listing for an application of 1,000 and of 9,999 items (the most a filing holds), of realistic
// shape, each size in its own process so that the peak memory (VmHWM) is that size's: filling Rubro7,
// building the report (reading and measuring its rows into pages), the preview's first page (building
// included, as the user waits for both), writing every page as a PDF file, and exporting the same listing as
// an Excel workbook and as CSV (taking the rows out of the built report included). Alongside, in the same
// run, the sqlcipher shell dumps the same rows as a tbl table piped through `tbl | groff -Tpdf`, when both
// are installed.

#include "platform/Settings.h"
#include "support/BenchSupport.h"
#include "support/RealShapes.h"

#include "reports/ListingBuilder.h"
#include "reports/ListingExport.h"
#include "reports/OperationListings.h"
#include "reports/RenderedReport.h"
#include "reports/ReportEngine.h"
#include "reports/ui/ReportPreview.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationDatabase.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace {

using BenchSupport::kKey;
using BenchSupport::milliseconds;

// The listing's data: the application and `items` voucher items from the generator of realistic operations
// (hundreds of issuers numbering from 1 per point of sale, 1 to 20 items a voucher).
bool storeApplication(Database& db, int items) {
    RealShapes::Shape vouchers;
    vouchers.vouchersInTen = 10;
    return BenchSupport::storeApplication(db) &&
           RealShapes::store(db, kKey, RealShapes::Generator(vouchers).operations(items));
}

// The columns of the voucher listing in the shell's table, as the view gives them.
const QStringList& shellColumns() {
    static const QStringList columns = {"\"Tipo Comprobante\"",
                                        "Fecha_Comprobante",
                                        "Nro_Comprobante",
                                        "Cuit_Emisor",
                                        "Denominacion_Emisor",
                                        "printf('%.2f', ImpNetototal)",
                                        "Item",
                                        "TmpNCM",
                                        "Descripcion",
                                        "Identificacion",
                                        "Pais",
                                        "printf('%.2f', ImporteNeto)",
                                        "printf('%.2f', TasaSinBene)",
                                        "printf('%.2f', CuotaSinBene)",
                                        "printf('%.2f', TasaConBene)",
                                        "printf('%.2f', CuotaConBene)",
                                        "VidaUtil",
                                        "AnioAmorti",
                                        "printf('%.2f', BeneficioSoli)"};
    return columns;
}

// The shell's rows as a tbl table through groff into a landscape A4 PDF: milliseconds, or -1.
double shellPdf(const QString& shell, const QString& database, const QString& password, const QString& pdf) {
    QString escaped = password;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    QStringList format;
    for (int i = 0; i < shellColumns().size(); ++i)
        format << (shellColumns().at(i).startsWith(QLatin1String("printf")) ? QStringLiteral("n")
                                                                            : QStringLiteral("l"));
    // The ms macros break the table into pages, repeating its heading (.TS H / .TH) on each.
    const QString script =
        QStringLiteral(
            "PRAGMA key = '%1';\nPRAGMA cipher_page_size = %5;\n.mode list\n.separator |\n.headers off\n"
            ".print .nr PS 6\n.print .nr VS 8\n.print .nr LL 28c\n.print .nr PO 0.8c\n.print .nr HM 1c\n"
            ".print .nr FM 1c\n.print .pl 21c\n.print .TS H\n.print allbox tab(|);\n.print %2.\n.print %3\n"
            ".print .TH\nSELECT %4 FROM ConsultaRubro7;\n.print .TE\n")
            .arg(escaped, format.join(QLatin1Char(' ')),
                 QStringList(shellColumns().size(), QStringLiteral("Columna")).join('|'),
                 shellColumns().join(QStringLiteral(", ")), QString::number(Database::PageSize));
    QProcess dump;
    QProcess tbl;
    QProcess groff;
    dump.setStandardOutputProcess(&tbl);
    tbl.setStandardOutputProcess(&groff);
    groff.setStandardOutputFile(pdf);
    QElapsedTimer timer;
    timer.start();
    groff.start(QStringLiteral("groff"), {QStringLiteral("-ms"), QStringLiteral("-Tpdf"),
                                          QStringLiteral("-P-pa4"), QStringLiteral("-P-l")});
    tbl.start(QStringLiteral("tbl"), {});
    dump.start(shell, {database});
    // The key goes in on standard input, never on the command line.
    dump.write(script.toUtf8());
    dump.closeWriteChannel();
    const bool done =
        dump.waitForFinished(600000) && tbl.waitForFinished(600000) && groff.waitForFinished(600000);
    const double elapsed = milliseconds(timer);
    if (!done || dump.exitCode() != 0 || tbl.exitCode() != 0 || groff.exitCode() != 0 ||
        QFileInfo(pdf).size() == 0)
        return -1;
    return elapsed;
}

QString pdfPageCount(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(60000))
        return QStringLiteral("?");
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed();
    return QStringLiteral("?");
}

// One size in this process. Prints "items pages fill build firstPage pdf peakKiB shellMs shellPages xlsx
// csv".
int runOnce(int items, QTextStream& out) {
    const Settings settings = Settings::load(QStringLiteral(LEY_SOURCE_DIR "/data"));
    QTemporaryDir root;
    const QString program = QDir(root.path()).filePath(QStringLiteral("Ley48217G"));
    QDir().mkpath(program);
    const QString templates = QStringLiteral(LEY_SOURCE_DIR "/data/reports");
    for (const QString& name : QDir(templates).entryList(QDir::Files))
        QFile::copy(QDir(templates).filePath(name), QDir(program).filePath(name));

    const QString databasePath = ApplicationDatabase::pathIn(program);
    auto created = ApplicationDatabase::CreoBase(databasePath, settings.databasePassword);
    if (!created.ok() || !storeApplication(*created.value(), items)) {
        out << "cannot prepare the application: "
            << (created.ok() ? created.value()->lastError() : created.message()) << Qt::endl;
        return 1;
    }
    const std::unique_ptr<Database>& db = created.value();
    ContextoTrabajo context;
    context.CarpetaAplicacion = program + QLatin1Char('/');
    context.CuitInformante = kKey.CUIT;
    context.ApynInformante = QStringLiteral("PETROLERA DEL NORTE SA");
    context.NroExpedienteActivo = kKey.NroExpediente;
    context.RgMEPActivo = kKey.RgMEP;
    context.SecuenciaActiva = QStringLiteral("00");
    context.BaseAplicacion = db.get();

    QElapsedTimer timer;
    timer.start();
    if (const Outcome<> filling = OperationListings::fillRubro7(*db, OperationListing::Vouchers, kKey);
        !filling.ok()) {
        out << "cannot fill the listing: " << filling.message() << Qt::endl;
        return 1;
    }
    const double filled = milliseconds(timer);

    // What the user waits for: the report built and its first page on the screen.
    ReportPreview preview;
    preview.resize(1200, 800);
    preview.show();
    QCoreApplication::processEvents();
    timer.restart();
    const ListingOrder order = OperationListings::order(OperationListing::Vouchers, context);
    const ProducedReport produced = ListingBuilder::produce(order, context, *db, settings);
    if (!produced.ok()) {
        out << "cannot build the listing: " << produced.message() << Qt::endl;
        return 1;
    }
    const double built = milliseconds(timer);
    preview.setReport(produced.value());
    preview.viewport()->repaint();
    const double firstPage = milliseconds(timer);

    timer.restart();
    const QString pdf = QDir(root.path()).filePath(QStringLiteral("listado.pdf"));
    const Outcome<> written = ReportEngine::writePdf(*produced.value(), pdf, order.cTitulo);
    if (!written.ok()) {
        out << "cannot write the PDF file: " << written.message() << Qt::endl;
        return 1;
    }
    const double pdfMs = milliseconds(timer);

    // Each export on its own: the sheet taken from the report, then the file written.
    QList<double> exportMs;
    for (const auto& [name, format] : {std::pair{QStringLiteral("listado.xlsx"), ExportFormat::Xlsx},
                                       std::pair{QStringLiteral("listado.csv"), ExportFormat::Csv}}) {
        timer.restart();
        const Outcome<ExportSheet> sheet = ListingExport::fromReport(*produced.value(), order.cTitulo);
        const Outcome<> exported = sheet.ok()
                                       ? ListingExport::write(sheet.value(), QDir(root.path()).filePath(name),
                                                              format, QLatin1Char(','))
                                       : Outcome<>(Refusal{sheet.message(), {}});
        if (!exported.ok()) {
            out << "cannot export " << name << ": " << exported.message() << Qt::endl;
            return 1;
        }
        exportMs << milliseconds(timer);
    }
    const qint64 peak = BenchSupport::peakKiB();

    double shellMs = -1;
    QString shellPages = QStringLiteral("-");
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    if (!shell.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("groff")).isEmpty() &&
        !QStandardPaths::findExecutable(QStringLiteral("tbl")).isEmpty()) {
        const QString groffPdf = QDir(root.path()).filePath(QStringLiteral("groff.pdf"));
        shellMs = shellPdf(shell, databasePath, settings.databasePassword, groffPdf);
        if (shellMs >= 0)
            shellPages = pdfPageCount(groffPdf);
    }
    out << items << ' ' << produced.value()->pageCount() << ' ' << filled << ' ' << built << ' ' << firstPage
        << ' ' << pdfMs << ' ' << peak << ' ' << shellMs << ' ' << shellPages << ' ' << exportMs.at(0) << ' '
        << exportMs.at(1) << Qt::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("--child"))
        return runOnce(arguments.at(2).toInt(), out);

    out << "voucher listing, each size in its own process: fill Rubro7, build (read and measure into pages), "
           "preview's first page (building included), write the PDF, export the built listing as a workbook "
           "and as CSV; peak memory is the process's VmHWM; beside it the sqlcipher shell's rows through "
           "tbl | groff -Tpdf"
        << Qt::endl;
    int status = 0;
    for (const int items : {1000, 9999}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(application.applicationFilePath(), {QStringLiteral("--child"), QString::number(items)});
        child.waitForFinished(-1);
        const QStringList f =
            QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        if (child.exitCode() != 0 || f.size() != 11) {
            out << items << " items: the run failed: " << f.join(QLatin1Char(' ')) << Qt::endl;
            status = 1;
            continue;
        }
        const double pdfSeconds = (f.at(3).toDouble() + f.at(5).toDouble()) / 1000;
        const double shellSeconds = f.at(7).toDouble() / 1000;
        out << QStringLiteral(
                   "%1 items, %2 pages: filling %3 s, building %4 s, first preview page %5 s, PDF "
                   "%6 s; built and written %7 s; peak %8 MB")
                   .arg(items)
                   .arg(f.at(1))
                   .arg(f.at(2).toDouble() / 1000, 0, 'f', 2)
                   .arg(f.at(3).toDouble() / 1000, 0, 'f', 2)
                   .arg(f.at(4).toDouble() / 1000, 0, 'f', 2)
                   .arg(f.at(5).toDouble() / 1000, 0, 'f', 2)
                   .arg(pdfSeconds, 0, 'f', 2)
                   .arg(f.at(6).toDouble() / 1024, 0, 'f', 0)
            << Qt::endl;
        const double xlsxSeconds = f.at(9).toDouble() / 1000;
        const double csvSeconds = f.at(10).toDouble() / 1000;
        out << QStringLiteral("  export: workbook (.xlsx) %1 s, CSV %2 s; against the PDF's %3 s: %4 and %5")
                   .arg(xlsxSeconds, 0, 'f', 2)
                   .arg(csvSeconds, 0, 'f', 2)
                   .arg(f.at(5).toDouble() / 1000, 0, 'f', 2)
                   .arg(xlsxSeconds * 1000 / f.at(5).toDouble(), 0, 'f', 2)
                   .arg(csvSeconds * 1000 / f.at(5).toDouble(), 0, 'f', 2)
            << Qt::endl;
        if (shellSeconds > 0)
            out << QStringLiteral("  shell | tbl | groff -Tpdf: %1 s, %2 pages; ratio %3")
                       .arg(shellSeconds, 0, 'f', 2)
                       .arg(f.at(8))
                       .arg(pdfSeconds / shellSeconds, 0, 'f', 2)
                << Qt::endl;
        else
            out << "  sqlcipher shell, tbl or groff not available: no comparison" << Qt::endl;
    }
    return status;
}
