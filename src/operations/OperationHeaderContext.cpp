/*
 * Copies the active application's key, the taxpayer's name, the filing date and the regional
 * separators out of the working context into the value that the header rules carry.
 */
#include "operations/OperationHeader.h"

#include "startup/ContextoTrabajo.h"

OperationHeaderContext OperationHeaderContext::from(const ContextoTrabajo& contexto) {
    OperationHeaderContext context;
    context.key = {contexto.CuitInformante, contexto.NroExpedienteActivo, contexto.RgMEPActivo};
    context.apynInformante = contexto.ApynInformante;
    context.fechaPresentacion = contexto.FechaPresentacionActiva;
    context.decimalSeparator = contexto.SeparadorDecimal;
    context.thousandsSeparator = contexto.SeparadorMiles;
    return context;
}
