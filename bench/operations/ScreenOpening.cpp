// How long the operation screens and the register take to open, up to their first paint, when the
// application holds 100,000 operations of realistic shape (hundreds of issuers numbering their vouchers from
// 1 per point of sale, dispatches, deposits, 1 to 4 items each): each screen is built, shown, its pending
// events run and its picture grabbed. The lists read their rows a page at a time, so opening should not grow
// with the number of operations; the aim is 100 ms.

#include "support/BenchSupport.h"
#include "support/RealShapes.h"

#include "application/ui/frmSelPeriodo.h"
#include "mainwindow/MenuControl.h"
#include "operations/ui/FrmDespaCab.h"
#include "operations/ui/FrmRubro7Cab.h"
#include "operations/ui/FrmServCab.h"
#include "operations/ui/OperationItemScreen.h"
#include "platform/Settings.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationDatabase.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/ReferenceData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kOperations = 100000;
constexpr int kRuns = 7;

using BenchSupport::milliseconds;
using BenchSupport::SilentMessages;

class NoMenus : public MenuControl {
  public:
    void enableArchivo(bool) override {}
    void enableSolicitud(bool) override {}
    void enableOperaciones(bool) override {}
    void enableGenerar(bool) override {}
    void showStatus(const QString&) override {}
};

struct Figures {
    double minimum = 0;
    double median = 0;
    double maximum = 0;
};

Figures figuresOf(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return {runs.front(), runs.at(runs.size() / 2), runs.back()};
}

QString shown(const Figures& f) {
    return QStringLiteral("median %1 ms (min %2, max %3)")
        .arg(f.median, 0, 'f', 1)
        .arg(f.minimum, 0, 'f', 1)
        .arg(f.maximum, 0, 'f', 1);
}

// Builds a screen, shows it and grabs its first paint.
double opening(const std::function<std::unique_ptr<QWidget>()>& build) {
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QWidget> screen = build();
    screen->show();
    QApplication::processEvents();
    const QPixmap picture = screen->grab();
    const double ms = milliseconds(timer);
    return picture.isNull() ? -1 : ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTextStream out(stdout);

    QTemporaryDir root;
    const QString program = BenchSupport::programFolder(root.path());
    const Settings settings = Settings::load(program);

    std::unique_ptr<Database> db = BenchSupport::applicationDatabase(program, out);
    if (!db)
        return 1;
    const ApplicationKey& key = BenchSupport::kKey;
    RealShapes::Shape shape;
    shape.maxItems = 4;
    RealShapes::Generator generator(shape);
    std::vector<RealShapes::Operation> operations;
    for (int i = 0; i < kOperations; ++i)
        operations.push_back(generator.next());
    QElapsedTimer filling;
    filling.start();
    if (!BenchSupport::storeApplication(*db) || !RealShapes::store(*db, key, operations)) {
        out << "cannot store the operations: " << db->lastError() << Qt::endl;
        return 1;
    }
    out << "operations stored: " << kOperations << " in " << QString::number(milliseconds(filling), 'f', 0)
        << " ms" << Qt::endl;

    ContextoTrabajo contexto = BenchSupport::context(program, db.get());
    contexto.CarpetaHost = root.path() + QLatin1Char('/');
    SilentMessages messages;
    NoMenus menus;
    const ReferenceData reference(program, settings.databasePassword);

    // The last voucher stored: its number is shared with the vouchers of every other issuer.
    const auto voucher = std::find_if(operations.rbegin(), operations.rend(),
                                      [](const auto& o) { return o.kind == RealShapes::Kind::Voucher; });
    const struct {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> build;
    } screens[] = {
        {"voucher headers (FrmRubro7Cab)",
         [&] { return std::make_unique<FrmRubro7Cab>(messages, contexto, settings); }},
        {"dispatch headers (FrmDespaCab)",
         [&] { return std::make_unique<FrmDespaCab>(messages, contexto, settings); }},
        {"deposit headers (FrmServCab)",
         [&] { return std::make_unique<FrmServCab>(messages, contexto, settings); }},
        {"items of a voucher (FrmDetCpte)",
         [&]() -> std::unique_ptr<QWidget> {
             return OperationItemScreen::create(voucher->tipo, voucher->puntoVenta + voucher->numero,
                                                QString::number(qint64(voucher->cuitEmisor)),
                                                QString::number(voucher->total, 'f', 2), contexto, messages,
                                                program, settings);
         }},
        {"register (frmSelPeriodo)",
         [&] { return std::make_unique<frmSelPeriodo>(contexto, messages, menus, reference); }},
    };
    out << "opening up to the first paint, " << kRuns << " runs over " << kOperations << " operations"
        << Qt::endl;
    for (const auto& screen : screens) {
        std::vector<double> runs;
        for (int run = 0; run < kRuns; ++run)
            runs.push_back(opening(screen.build));
        out << "  " << QString::fromLatin1(screen.name).leftJustified(34) << shown(figuresOf(runs))
            << Qt::endl;
    }
    return 0;
}
