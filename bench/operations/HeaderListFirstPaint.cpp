// How long the voucher header screen takes to show its list when the application holds 100,000 vouchers:
// the screen is built, then shown, its pending events run and its picture grabbed (the first paint). The
// list reads its rows a page at a time, so the first paint should not grow with the number of vouchers.

#include "support/BenchSupport.h"

#include "operations/OperationHeaderList.h"
#include "operations/ui/FrmRubro7Cab.h"
#include "platform/Settings.h"
#include "shell/Messages.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationDatabase.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// Number of voucher headers stored once before any timing; with i % 3 choosing the kind, 33,333 of
// them are type "03" with a negative amount.
constexpr int kHeaders = 100000;
// Runs per measurement; with seven, the median in figuresOf is the fourth value after sorting.
constexpr int kRuns = 7;

using BenchSupport::milliseconds;
using BenchSupport::SilentMessages;

// Stores `count` vouchers under the application key, all in one transaction; returns false at the
// first step that fails, before the commit.
bool storeVouchers(Database& db, const ApplicationKey& key, int count) {
    Transaction transaction(db);
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, FechaComprobante, PuntoVenta, "
        "NroComprobante, CuitEmisor, DenoEmisor, ImpNetototal) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
        "?10)"));
    // Checked before the loop so no row is bound against a statement that did not prepare or a
    // transaction that did not start.
    if (!transaction.isActive() || !insert.isValid())
        return false;
    for (int i = 1; i <= count; ++i) {
        // The key's values fill ?1 to ?3 and the seven listed here fill ?4 to ?10. For i = 3 this
        // gives "03", "04032020", "0004", "00000003" and -103.5; for i = 1 it gives "01",
        // "02032020", "0002", "00000001" and 101.25.
        const QVariantList values =
            key.values() + QVariantList{
                               i % 3 == 0 ? QStringLiteral("03") : QStringLiteral("01"),
                               QStringLiteral("%1032020").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                               QStringLiteral("%1").arg(1 + i % 50, 4, 10, QLatin1Char('0')),
                               QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')),
                               30712345671.0,
                               QStringLiteral("PROVEEDOR NUMERO %1").arg(i),
                               i % 3 == 0 ? -100.5 - i : 100.25 + i,
                           };
        // The statement is reset after each exec so the same prepared insert can be bound again
        // for the next row.
        if (!insert.bindAll(values) || !insert.exec() || !insert.reset())
            return false;
    }
    return transaction.commit();
}

struct Figures {
    double minimum = 0;
    double median = 0;
    double maximum = 0;
};

// Takes the vector by value so it can sort its own copy; `runs` must not be empty, since front()
// and back() are read.
Figures figuresOf(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return {runs.front(), runs.at(runs.size() / 2), runs.back()};
}

QString shown(const Figures& f) {
    return QStringLiteral("min %1 ms, median %2 ms, max %3 ms")
        .arg(f.minimum, 0, 'f', 1)
        .arg(f.median, 0, 'f', 1)
        .arg(f.maximum, 0, 'f', 1);
}

}  // namespace

// Fills a temporary database, then times building the screen and its first paint kRuns times and
// prints min, median and max.
int main(int argc, char** argv) {
    // Forces the offscreen platform unless one is chosen, so the benchmark can show and grab
    // widgets without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTextStream out(stdout);

    QTemporaryDir root;
    const QString program = BenchSupport::programFolder(root.path());
    const Settings settings = Settings::load(program);

    QString error;
    std::unique_ptr<Database> db =
        ApplicationDatabase::CreoBase(ApplicationDatabase::pathIn(program), settings, &error);
    // A null database means creation failed; `error` then holds the reason.
    if (!db) {
        out << "cannot create the application database: " << error << Qt::endl;
        return 1;
    }
    const ApplicationKey& key = BenchSupport::kKey;
    QElapsedTimer filling;
    filling.start();
    if (!storeVouchers(*db, key, kHeaders)) {
        out << "cannot store the vouchers: " << db->lastError() << Qt::endl;
        return 1;
    }
    out << "voucher headers stored: " << kHeaders << " in " << QString::number(milliseconds(filling), 'f', 0)
        << " ms" << Qt::endl;

    // The context points at the same key the vouchers were stored under, so the screen lists those
    // 100,000 rows.
    ContextoTrabajo contexto;
    contexto.CarpetaAplicacion = program + QLatin1Char('/');
    contexto.CarpetaHost = root.path() + QLatin1Char('/');
    contexto.CuitInformante = key.CUIT;
    contexto.ApynInformante = QStringLiteral("PETROLERA DEL NORTE SA");
    contexto.NroExpedienteActivo = key.NroExpediente;
    contexto.RgMEPActivo = key.RgMEP;
    contexto.FechaPresentacionActiva = QStringLiteral("20200615");
    contexto.BaseAplicacion = db.get();
    SilentMessages messages;

    std::vector<double> building;
    std::vector<double> painting;
    int rowsRead = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        // Built inside the loop, so every run constructs a fresh screen and destroys it at the end
        // of the iteration.
        FrmRubro7Cab screen(messages, contexto, settings);
        building.push_back(milliseconds(timer));
        // Restarted so the paint figure leaves out construction.
        timer.restart();
        screen.show();
        // Lets the events queued by show() run before grab() renders the picture.
        QApplication::processEvents();
        const QPixmap picture = screen.grab();
        painting.push_back(milliseconds(timer));
        // Overwritten on every run; only the last run's row count is printed.
        rowsRead = screen.list()->rowCount();
        // A null picture is reported, but its time is still counted in the figures.
        if (picture.isNull())
            out << "the screen painted nothing" << Qt::endl;
    }
    out << "voucher header screen, " << kRuns << " runs over " << kHeaders << " vouchers" << Qt::endl;
    out << "  building the screen:            " << shown(figuresOf(building)) << Qt::endl;
    out << "  first paint (show, events, grab): " << shown(figuresOf(painting)) << Qt::endl;
    out << "  rows read for the first paint:  " << rowsRead << Qt::endl;
    return 0;
}
