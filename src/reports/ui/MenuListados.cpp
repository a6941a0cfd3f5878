#include "reports/ui/MenuListados.h"

#include "platform/Messages.h"
#include "reports/WorkingDatabase.h"
#include "reports/ui/FrmListado.h"
#include "reports/ui/frmTablas.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationKey.h"

namespace {

void abroRunner(const ListingOrder& pedido, Messages& messages, ContextoTrabajo& contexto,
                const Settings& settings, MenuControl* menu, QWidget* parent) {
    FrmListado runner(messages, contexto, settings, menu, parent);
    runner.cTitulo = pedido.cTitulo;
    runner.cTpro = pedido.cTpro;
    runner.cCuit = pedido.cCuit;
    runner.Inicializo();
}

}  // namespace

void MenuListados::Listo(OperationListing listado, Messages& messages, ContextoTrabajo& contexto,
                         const Settings& settings, MenuControl* menu, QWidget* parent) {
    const ApplicationKey clave{contexto.CuitInformante, contexto.NroExpedienteActivo, contexto.RgMEPActivo};
    QString error;
    {
        const WorkingDatabase base(contexto, settings);
        error = base.error();
        if (!base.get() || !OperationListings::LlenoRubro7(*base.get(), listado, clave, &error)) {
            messages.MuestroError(error);
            return;
        }
    }
    abroRunner(OperationListings::pedido(listado, contexto), messages, contexto, settings, menu, parent);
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
