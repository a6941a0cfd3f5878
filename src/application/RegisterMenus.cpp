/*
 * Turns register events into menu enables and status texts on the main window's MenuControl. Every
 * method first checks for a null MenuControl, so without one nothing changes.
 */
#include "application/RegisterMenus.h"

#include "application/RegisterSequence.h"
#include "mainwindow/MenuControl.h"
#include "shell/TextRules.h"
#include "startup/ContextoTrabajo.h"
#include "startup/StartupRules.h"

RegisterMenus::RegisterMenus(const ContextoTrabajo& context, MenuControl* menus)
    : m_context(context), m_menus(menus) {}

void RegisterMenus::loaded() {
    if (m_menus)
        m_menus->enableSolicitud(true);
}

void RegisterMenus::browsing(bool hasApplications) {
    if (m_menus)
        m_menus->enableSolicitud(hasApplications);
}

void RegisterMenus::selecting() {
    if (!m_menus)
        return;
    m_menus->enableSolicitud(false);
    m_menus->enableGenerar(true);
}

void RegisterMenus::rowFound() {
    if (m_menus)
        m_menus->enableSolicitud(true);
}

void RegisterMenus::editing() {
    if (!m_menus)
        return;
    m_menus->enableArchivo(false);
    m_menus->enableSolicitud(false);
}

void RegisterMenus::cancelled(bool fuelShowsValue) {
    if (!m_menus)
        return;
    m_menus->enableArchivo(true);
    m_menus->enableSolicitud(fuelShowsValue);
}

void RegisterMenus::ManejoMenu() {
    if (!m_menus)
        return;
    m_menus->enableArchivo(true);
    m_menus->enableSolicitud(true);
    m_menus->enableGenerar(true);
    // Operaciones is enabled only while the active NroVerificador reads as the number 0.
    m_menus->enableOperaciones(RegisterSequence::notGenerated(m_context.NroVerificadorActivo));
}

void RegisterMenus::MuestroEstado() {
    if (!m_menus)
        return;
    // Status mode 1 is shown first, then mode 2, in that order.
    m_menus->showStatus(statusText(1, m_context));
    m_menus->showStatus(statusText(2, m_context));
}

QString RegisterMenus::deletedStatusText(const ContextoTrabajo& context) {
    // The CUIT is written through dashedCuit, and the informant's name is cut to 25 characters.
    return QStringLiteral("INFORMANTE ACTIVO: ") + dashedCuit(context.CuitInformante) + QLatin1Char(' ') +
           context.ApynInformante.left(25) + QStringLiteral(" - ") + QStringLiteral("N° Presentación: ") +
           context.NroPresentacion;
}

void RegisterMenus::deletedStatus() {
    if (m_menus)
        m_menus->showStatus(deletedStatusText(m_context));
}
