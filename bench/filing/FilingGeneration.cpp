// How long the filing writer takes for an application of 1,000 and of 9,999 items (the most the file's
// four-digit item numbers hold), in data of several shapes (one issuer; hundreds of issuers numbering their
// vouchers from 1 per point of sale, with 1 to 20 items or one item an operation): a first generation (items
// numbered and stored) and a later one (numbers reused), beside the sqlcipher shell dumping the same
// operation headers joined with their items, sorted, to a file. The ratio is writer / shell; the aim is at
// most 1.5. The figures the generation dialog reads on opening are timed too.

#include "support/BenchSupport.h"
#include "support/RealShapes.h"

#include "filing/FilingWriter.h"
#include "filing/GenerationFigures.h"
#include "platform/Settings.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationDatabase.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 5;
using BenchSupport::kKey;
using BenchSupport::milliseconds;

double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs.at(runs.size() / 2);
}

// The application, one location and `items` items of the shape's operations.
bool storeApplication(Database& db, int items, const RealShapes::Shape& shape) {
    return BenchSupport::storeApplication(db) &&
           db.run(QStringLiteral(
                      "INSERT INTO LocalizacionProyecto (CUIT, NroExpediente, RgMEP, Calle, NroPuerta, "
                      "Provincia, CodigoPostal, Localidad, Telefono, DescripcionProyecto) VALUES (?1, ?2, "
                      "?3, 'AV BELGRANO', '1200', '01', '1900', 'LA PLATA', '0221444', 'PLANTA')"),
                  kKey.values()) &&
           RealShapes::store(db, kKey, RealShapes::Generator(shape).operations(items));
}

// The shell's dump of the same joined rows in the writer's order, run as a separate process; -1 when it
// fails.
double shellDump(const QString& shell, const QString& database, const QString& password,
                 const QString& output) {
    QString escaped = password;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QString script =
        QStringLiteral(
            "PRAGMA key = '%1';\nPRAGMA cipher_page_size = %4;\n.output %2\n.mode list\n"
            "SELECT a.*, b.* FROM Rubro7Cab a JOIN Rubro7Det b ON %3 AND b.CuitEmisor = a.CuitEmisor AND "
            "b.PuntoVenta = a.PuntoVenta WHERE a.TipoComprobante NOT IN ('66', '67') UNION ALL "
            "SELECT a.*, b.* FROM Rubro7Cab a JOIN Rubro7Det b ON %3 AND b.CuitEmisor = a.CuitEmisor "
            "WHERE a.TipoComprobante = '66' UNION ALL "
            "SELECT a.*, b.* FROM Rubro7Cab a JOIN Rubro7Det b ON %3 WHERE a.TipoComprobante = '67' "
            "ORDER BY 5, 4, 6, 7;\n")
            .arg(escaped, output,
                 QStringLiteral("b.CUIT = a.CUIT AND b.NroExpediente = a.NroExpediente AND b.RgMEP = a.RgMEP "
                                "AND b.TipoComprobante = a.TipoComprobante AND b.NroComprobante = "
                                "a.NroComprobante"),
                 QString::number(Database::PageSize));
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(shell, {database});
    process.write(script.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0 || !QFileInfo::exists(output))
        return -1;
    return milliseconds(timer);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const Settings settings = Settings::load(QStringLiteral(LEY_SOURCE_DIR "/data"));
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));

    struct NamedShape {
        const char* name;
        RealShapes::Shape shape;
    };
    const NamedShape shapes[] = {
        {"one issuer", {48217, 1}},
        {"300 issuers numbering from 1", {48217, 300}},
        {"300 issuers, one item an operation", {48217, 300, 1}},
    };
    for (const NamedShape& named : shapes)
        for (const int items : {1000, 9999}) {
            QTemporaryDir root;
            const QString program = BenchSupport::programFolder(root.path());
            const QString temporal = QDir(root.path()).filePath(QStringLiteral("temporal"));
            QDir().mkpath(temporal);
            QFile programFile(FilingWriter::programFile(program));
            if (!programFile.open(QIODevice::WriteOnly))
                return 1;
            programFile.close();

            const QString path = ApplicationDatabase::pathIn(program);
            std::unique_ptr<Database> db = BenchSupport::applicationDatabase(program, out);
            if (!db)
                return 1;
            if (!storeApplication(*db, items, named.shape)) {
                out << "cannot prepare the application: " << db->lastError() << Qt::endl;
                return 1;
            }

            ContextoTrabajo contexto = BenchSupport::context(program, db.get());
            contexto.CarpetaTemporal = temporal;

            std::vector<double> figures;
            std::vector<double> first;
            std::vector<double> later;
            for (int run = 0; run < kRuns; ++run) {
                // As saving the application in the register leaves it: not generated, every item number
                // "0000", so that a first generation changes every item row.
                if (!db->run(QStringLiteral("UPDATE Cabecera SET NroVerificador = '000000'")) ||
                    !db->run(QStringLiteral("UPDATE Rubro7Det SET Item = '0000'"))) {
                    out << "cannot reset the application: " << db->lastError() << Qt::endl;
                    return 1;
                }
                // What the generation dialog reads when it opens.
                QElapsedTimer figuresTimer;
                figuresTimer.start();
                const Outcome<GenerationFigures> figuras = GenerationFigures::read(*db, kKey);
                if (!figuras.ok() || figuras->operationWithoutItems) {
                    out << "the figures are wrong: " << figuras.message() << Qt::endl;
                    return 1;
                }
                figures.push_back(milliseconds(figuresTimer));
                for (std::vector<double>* times : {&first, &later}) {
                    FilingWriter writer(*db, contexto);
                    QElapsedTimer timer;
                    timer.start();
                    const Outcome<FilingWritten> outcome = writer.GeneroPresentacion({double(items), 0});
                    times->push_back(milliseconds(timer));
                    if (!outcome.ok()) {
                        out << "the generation failed: " << outcome.message() << Qt::endl;
                        return 1;
                    }
                    QFile::remove(outcome->path);
                }
            }

            std::vector<double> dumps;
            if (!shell.isEmpty()) {
                for (int run = 0; run < kRuns; ++run) {
                    const double ms = shellDump(shell, path, settings.databasePassword,
                                                QDir(temporal).filePath(QStringLiteral("dump")));
                    if (ms < 0)
                        break;
                    dumps.push_back(ms);
                }
            }
            out << "filing file of " << items << " items, " << named.name << ", median of " << kRuns
                << " runs" << Qt::endl;
            out << "  first generation (items numbered): " << QString::number(median(first), 'f', 1) << " ms"
                << Qt::endl;
            out << "  later generation (numbers reused):  " << QString::number(median(later), 'f', 1) << " ms"
                << Qt::endl;
            out << "  generation dialog's figures:        " << QString::number(median(figures), 'f', 1)
                << " ms" << Qt::endl;
            if (dumps.size() == std::size_t(kRuns)) {
                const double shellMs = median(dumps);
                out << "  sqlcipher shell dumping the rows:   " << QString::number(shellMs, 'f', 1) << " ms"
                    << Qt::endl;
                out << "  ratio writer / shell: first " << QString::number(median(first) / shellMs, 'f', 2)
                    << ", later " << QString::number(median(later) / shellMs, 'f', 2) << Qt::endl;
            } else {
                out << "  sqlcipher shell: not available, no ratio" << Qt::endl;
            }
        }
    return 0;
}
