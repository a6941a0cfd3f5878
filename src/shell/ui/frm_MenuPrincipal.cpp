/*
 * Builds the program's frame window. The title joins a fixed caption with ProgramVersion::text(),
 * and a teal multiple-document area, which the main window owns once it is set as the central
 * widget, fills the window.
 */
#include "shell/ui/frm_MenuPrincipal.h"

#include "startup/ProgramVersion.h"

#include <QMdiArea>

frm_MenuPrincipal::frm_MenuPrincipal(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frm_MenuPrincipal"));
    setWindowTitle(
        QStringLiteral("Ley 48217 - Gcias - Presentación de comprobantes vinculados al proyecto ") +
        ProgramVersion::text());
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("mdiArea"));
    m_area->setBackground(QColor(0, 128, 128));
    setCentralWidget(m_area);
}
