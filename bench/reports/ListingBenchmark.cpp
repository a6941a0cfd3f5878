// How long the voucher listing takes for an application of 1,000 and of 9,999 items (the most a filing
// holds), two items per voucher: filling Rubro7, laying the report out in pages, and writing it as a PDF
// file. One run each; nothing to compare with, the figures show how the listing grows.

#include "platform/Settings.h"
#include "support/BenchSupport.h"

#include "reports/ListadosOperaciones.h"
#include "reports/RenderedReport.h"
#include "reports/ReportEngine.h"
#include "reports/ReporteListado.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationDatabase.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace {

using BenchSupport::kKey;
using BenchSupport::milliseconds;

// The application and `items` voucher items, two per voucher.
bool storeApplication(Database& db, int items) {
    Transaction transaction(db);
    if (!transaction.isActive() || !BenchSupport::storeApplication(db))
        return false;
    Statement header = db.prepare(QStringLiteral(
        "INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, FechaComprobante, PuntoVenta, "
        "NroComprobante, CuitEmisor, DenoEmisor, ImpNetototal) VALUES (?1, ?2, ?3, '01', ?4, '0001', ?5, "
        "30712345671, ?6, 2001)"));
    Statement item = db.prepare(QStringLiteral(
        "INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, TipoComprobante, PuntoVenta, NroComprobante, "
        "CuitEmisor, Item, PosicionArancelaria, ImporteNeto, TasaSinBene, TasaConBene, CuotaSinBene, "
        "CuotaConBene, VidaUtil, AnioAmorti, BeneficioSoli, NCM, Identificacion, Descripcion, Pais) VALUES "
        "(?1, ?2, ?3, '01', '0001', ?4, 30712345671, '0000', '00000000', 1000.5, 10, 33.33, 100.05, 333.47, "
        "10, 3, 233.42, '84713012', '1', ?5, 'AR')"));
    for (int i = 0; i < items; ++i) {
        const int voucher = i / 2;
        const QString numero = QStringLiteral("%1").arg(voucher + 1, 8, 10, QLatin1Char('0'));
        if (i % 2 == 0) {
            const QString fecha = QStringLiteral("%1%2%3")
                                      .arg(1 + voucher % 28, 2, 10, QLatin1Char('0'))
                                      .arg(1 + voucher % 12, 2, 10, QLatin1Char('0'))
                                      .arg(2016 + voucher % 5);
            if (!header.reset() ||
                !header.bindAll(
                    kKey.values() +
                    QVariantList{fecha, numero, QStringLiteral("PROVEEDOR NUMERO %1").arg(voucher)}) ||
                !header.exec())
                return false;
        }
        if (!item.reset() ||
            !item.bindAll(kKey.values() +
                          QVariantList{numero, QStringLiteral("BIEN DE CAPITAL %1").arg(i)}) ||
            !item.exec())
            return false;
    }
    return transaction.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QTextStream out(stdout);
    const Settings settings = Settings::load(QStringLiteral(LEY_SOURCE_DIR "/data"));
    out << "voucher listing (Rubro7 filled, laid out in pages, written as PDF), one run each" << Qt::endl;
    for (const int items : {1000, 9999}) {
        QTemporaryDir root;
        const QString program = QDir(root.path()).filePath(QStringLiteral("Ley48217G"));
        QDir().mkpath(program);
        const QString templates = QStringLiteral(LEY_SOURCE_DIR "/data/reports");
        for (const QString& name : QDir(templates).entryList(QDir::Files))
            QFile::copy(QDir(templates).filePath(name), QDir(program).filePath(name));

        QString error;
        std::unique_ptr<Database> db =
            ApplicationDatabase::CreoBase(ApplicationDatabase::pathIn(program), settings, &error);
        if (!db || !storeApplication(*db, items)) {
            out << "cannot prepare the application: " << (db ? db->lastError() : error) << Qt::endl;
            return 1;
        }
        ContextoTrabajo contexto;
        contexto.CarpetaAplicacion = program + QLatin1Char('/');
        contexto.CuitInformante = kKey.CUIT;
        contexto.ApynInformante = QStringLiteral("PETROLERA DEL NORTE SA");
        contexto.NroExpedienteActivo = kKey.NroExpediente;
        contexto.RgMEPActivo = kKey.RgMEP;
        contexto.SecuenciaActiva = QStringLiteral("00");
        contexto.BaseAplicacion = db.get();

        QElapsedTimer timer;
        timer.start();
        if (!ListadosOperaciones::LlenoRubro7(*db, ListadoOperaciones::Comprobantes, kKey, &error)) {
            out << "cannot fill the listing: " << error << Qt::endl;
            return 1;
        }
        const double filled = milliseconds(timer);
        timer.restart();
        const PedidoReporte pedido = ListadosOperaciones::pedido(ListadoOperaciones::Comprobantes, contexto);
        const ProducedReport producido = ReporteListado::ArmoReporte(pedido, contexto, *db, settings);
        if (!producido.result.succeeded()) {
            out << "cannot lay the listing out" << Qt::endl;
            return 1;
        }
        const double laidOut = milliseconds(timer);
        timer.restart();
        const ReportResult written = ReportEngine::writePdf(
            *producido.report, QDir(root.path()).filePath(QStringLiteral("listado.pdf")), pedido.cTitulo);
        if (!written.succeeded()) {
            out << "cannot write the PDF file" << Qt::endl;
            return 1;
        }
        const double pdf = milliseconds(timer);
        out << QStringLiteral("%1 items, %2 pages: filling %3 s, layout %4 s, PDF %5 s, in all %6 s")
                   .arg(items)
                   .arg(producido.report->pageCount())
                   .arg(filled / 1000, 0, 'f', 2)
                   .arg(laidOut / 1000, 0, 'f', 2)
                   .arg(pdf / 1000, 0, 'f', 2)
                   .arg((filled + laidOut + pdf) / 1000, 0, 'f', 2)
            << Qt::endl;
    }
    return 0;
}
