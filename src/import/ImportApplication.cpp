/*
 * Builds the import's copy of the active application from the working context, and derives from it
 * the CUIT padded to eleven digits and whether the investment type is a free one, which
 * Amortization decides.
 */
#include "import/ImportApplication.h"

#include "operations/Amortization.h"
#include "startup/ContextoTrabajo.h"

ImportApplication ImportApplication::from(const ContextoTrabajo& contexto) {
    ImportApplication application;
    application.key = {contexto.CuitInformante, contexto.NroExpedienteActivo, contexto.RgMEPActivo};
    application.fechaPresentacion = contexto.FechaPresentacionActiva;
    application.tipoInversion = contexto.TipoInversionActivo;
    application.separadorDecimal = contexto.SeparadorDecimal;
    return application;
}

QString ImportApplication::cuitInformante() const {
    // The CUIT is cut to an integer and zero-padded on the left, so 1234567890 becomes
    // "01234567890".
    return QString::number(qint64(key.CUIT)).rightJustified(11, QLatin1Char('0'));
}

bool ImportApplication::tipoLibre() const {
    return Amortization::isFreeType(tipoInversion);
}
