#include "reports/ui/MenuListados.h"

#include "reports/ui/FrmListado.h"
#include "reports/ui/frmTablas.h"
#include "shell/Messages.h"
#include "startup/ContextoTrabajo.h"
#include "storage/AbroBase.h"
#include "storage/ApplicationDatabase.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"

namespace {

void abroRunner(const PedidoReporte& pedido, Messages& messages, ContextoTrabajo& contexto,
                const Settings& settings, MenuControl* menu, QWidget* parent) {
    FrmListado runner(messages, contexto, settings, menu, parent);
    runner.cTitulo = pedido.cTitulo;
    runner.cTpro = pedido.cTpro;
    runner.cCuit = pedido.cCuit;
    runner.Inicializo();
}

}  // namespace

void MenuListados::Listo(ListadoOperaciones listado, Messages& messages, ContextoTrabajo& contexto,
                         const Settings& settings, MenuControl* menu, QWidget* parent) {
    std::unique_ptr<Database> propia;
    Database* aplicacion = contexto.BaseAplicacion;
    QString error;
    if (!aplicacion) {
        propia = AbroBase(ApplicationDatabase::pathIn(contexto.CarpetaAplicacion), settings, &error);
        aplicacion = propia.get();
    }
    const ApplicationKey clave{contexto.CuitInformante, contexto.NroExpedienteActivo, contexto.RgMEPActivo};
    if (!aplicacion || !ListadosOperaciones::LlenoRubro7(*aplicacion, listado, clave, &error)) {
        messages.MuestroError(error);
        return;
    }
    propia.reset();
    abroRunner(ListadosOperaciones::pedido(listado, contexto), messages, contexto, settings, menu, parent);
}

void MenuListados::ConsultoTablas(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
                                  MenuControl* menu, QWidget* parent) {
    frmTablas viewer(messages, contexto, settings, menu, parent);
    viewer.Titulo = QStringLiteral("Consulta de las tablas del sistema");
    viewer.Inicializo();
}

void MenuListados::ListoErroresImportacion(const QString& archivo, Messages& messages,
                                           ContextoTrabajo& contexto, const Settings& settings,
                                           MenuControl* menu, QWidget* parent) {
    abroRunner({QStringLiteral("Errores de importación"), QStringLiteral("17"), archivo}, messages, contexto,
               settings, menu, parent);
}
