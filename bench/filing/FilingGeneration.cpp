// How long the filing writer takes for an application of 1,000 and of 9,999 items (the most the file's
// four-digit item numbers hold): a first generation (items numbered and stored) and a later one (numbers
// reused), beside the sqlcipher shell dumping the same operation headers joined with their items, in the same
// order, to a file. The ratio is writer / shell; the aim is at most 2. The figures the generation dialog
// reads on opening are timed too.

#include "support/BenchSupport.h"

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

// One location and `items` items, three per operation header, the three kinds in turn, over five years of
// dates.
bool storeApplication(Database& db, int items) {
    Transaction transaction(db);
    if (!transaction.isActive() || !BenchSupport::storeApplication(db) ||
        !db.run(QStringLiteral(
                    "INSERT INTO LocalizacionProyecto (CUIT, NroExpediente, RgMEP, Calle, NroPuerta, "
                    "Provincia, CodigoPostal, Localidad, Telefono, DescripcionProyecto) VALUES (?1, ?2, "
                    "?3, 'AV BELGRANO', '1200', '01', '1900', 'LA PLATA', '0221444', 'PLANTA')"),
                kKey.values()))
        return false;
    Statement header = db.prepare(QStringLiteral(
        "INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, FechaComprobante, PuntoVenta, "
        "NroComprobante, CuitEmisor, DenoEmisor, ImpNetototal) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
        "?10)"));
    Statement item =
        db.prepare(QStringLiteral("INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, TipoComprobante, "
                                  "PuntoVenta, NroComprobante, CuitEmisor, "
                                  "Item, PosicionArancelaria, ImporteNeto, TasaSinBene, TasaConBene, "
                                  "CuotaSinBene, CuotaConBene, VidaUtil, "
                                  "AnioAmorti, BeneficioSoli, NCM, Identificacion, Descripcion, Pais) VALUES "
                                  "(?1, ?2, ?3, ?4, ?5, ?6, ?7, "
                                  "'0000', ?8, 1000.5, 10, 33.33, 100.05, 333.47, 10, 3, 233.42, '84713012', "
                                  "'1', 'BIEN DE CAPITAL', 'AR')"));
    const char* const kinds[] = {"01", "66", "67"};
    for (int i = 0; i < items; ++i) {
        const int operation = i / 3;
        const QString tipo = QString::fromLatin1(kinds[operation % 3]);
        const QString numero = QStringLiteral("%1").arg(operation + 1, 16, 10, QLatin1Char('0'));
        const QString puntoVenta =
            tipo == QLatin1String("01") ? QStringLiteral("0001") : QStringLiteral("0000");
        if (i % 3 == 0) {
            const QVariantList values =
                kKey.values() + QVariantList{tipo,
                                             QStringLiteral("%1%2%3")
                                                 .arg(1 + operation % 28, 2, 10, QLatin1Char('0'))
                                                 .arg(1 + operation % 12, 2, 10, QLatin1Char('0'))
                                                 .arg(2016 + operation % 5),
                                             puntoVenta,
                                             numero,
                                             30712345671.0,
                                             QStringLiteral("PROVEEDOR NUMERO %1").arg(operation),
                                             3001.5};
            if (!header.reset() || !header.bindAll(values) || !header.exec())
                return false;
        }
        const QString itemPuntoVenta = tipo == QLatin1String("66")
                                           ? QStringLiteral("%1").arg(i % 3 + 1, 4, 10, QLatin1Char('0'))
                                           : puntoVenta;
        const QVariantList values = kKey.values() + QVariantList{tipo, itemPuntoVenta, numero, 30712345671.0,
                                                                 QStringLiteral("84713012000B")};
        if (!item.reset() || !item.bindAll(values) || !item.exec())
            return false;
    }
    return transaction.commit();
}

// The shell's dump of the same joined rows in the writer's order, run as a separate process; -1 when it
// fails.
double shellDump(const QString& shell, const QString& database, const QString& password,
                 const QString& output) {
    QString escaped = password;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QString script =
        QStringLiteral(
            "PRAGMA key = '%1';\n.output %2\n.mode list\n"
            "SELECT a.*, b.* FROM Rubro7Cab a JOIN Rubro7Det b ON b.CUIT = a.CUIT AND "
            "b.NroExpediente = a.NroExpediente AND b.RgMEP = a.RgMEP AND b.TipoComprobante = "
            "a.TipoComprobante AND b.NroComprobante = a.NroComprobante ORDER BY substr(a.FechaComprobante, "
            "5, 4), substr(a.FechaComprobante, 3, 2), substr(a.FechaComprobante, 1, 2), a.TipoComprobante, "
            "a.PuntoVenta, a.NroComprobante, b.rowid;\n")
            .arg(escaped, output);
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

    for (const int items : {1000, 9999}) {
        QTemporaryDir root;
        const QString program = QDir(root.path()).filePath(QStringLiteral("Ley48217G"));
        const QString temporal = QDir(root.path()).filePath(QStringLiteral("temporal"));
        QDir().mkpath(program);
        QDir().mkpath(temporal);
        QFile programFile(FilingWriter::archivoPrograma(program));
        if (!programFile.open(QIODevice::WriteOnly))
            return 1;
        programFile.close();

        QString error;
        const QString path = ApplicationDatabase::pathIn(program);
        std::unique_ptr<Database> db = ApplicationDatabase::CreoBase(path, settings, &error);
        if (!db || !storeApplication(*db, items)) {
            out << "cannot prepare the application: " << (db ? db->lastError() : error) << Qt::endl;
            return 1;
        }

        ContextoTrabajo contexto;
        contexto.CarpetaAplicacion = program + QLatin1Char('/');
        contexto.CarpetaTemporal = temporal;
        contexto.CuitInformante = kKey.CUIT;
        contexto.ApynInformante = QStringLiteral("PETROLERA DEL NORTE SA");
        contexto.DomicilioFiscal = QStringLiteral("AV CORRIENTES 1234 CABA");
        contexto.NroExpedienteActivo = kKey.NroExpediente;
        contexto.RgMEPActivo = kKey.RgMEP;
        contexto.SecuenciaActiva = QStringLiteral("00");
        contexto.NroPresentacion = QStringLiteral("0");
        contexto.BaseAplicacion = db.get();

        std::vector<double> figures;
        std::vector<double> first;
        std::vector<double> later;
        for (int run = 0; run < kRuns; ++run) {
            // As saving the application in the register leaves it: not generated, every item number "0000",
            // so that a first generation changes every item row.
            if (!db->run(QStringLiteral("UPDATE Cabecera SET NroVerificador = '000000'")) ||
                !db->run(QStringLiteral("UPDATE Rubro7Det SET Item = '0000'"))) {
                out << "cannot reset the application: " << db->lastError() << Qt::endl;
                return 1;
            }
            // What the generation dialog reads when it opens.
            FigurasGeneracion figuras;
            QElapsedTimer figuresTimer;
            figuresTimer.start();
            if (!FigurasGeneracion::lee(*db, kKey, &figuras, &error) || figuras.operacionSinItems) {
                out << "the figures are wrong: " << error << Qt::endl;
                return 1;
            }
            figures.push_back(milliseconds(figuresTimer));
            for (std::vector<double>* times : {&first, &later}) {
                FilingWriter writer(*db, contexto);
                QElapsedTimer timer;
                timer.start();
                const FilingOutcome outcome = writer.GeneroPresentacion({double(items), 0});
                times->push_back(milliseconds(timer));
                if (!outcome.done()) {
                    out << "the generation failed: " << outcome.message << Qt::endl;
                    return 1;
                }
                QFile::remove(outcome.path);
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
        out << "filing file of " << items << " items, median of " << kRuns << " runs" << Qt::endl;
        out << "  first generation (items numbered): " << QString::number(median(first), 'f', 1) << " ms"
            << Qt::endl;
        out << "  later generation (numbers reused):  " << QString::number(median(later), 'f', 1) << " ms"
            << Qt::endl;
        out << "  generation dialog's figures:        " << QString::number(median(figures), 'f', 1) << " ms"
            << Qt::endl;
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
