#pragma once

#include <QString>

// What the register and the other screens may switch on the main window: its menus and the first status
// panel. The main window implements it; tests record it.
class MenuControl {
  public:
    virtual ~MenuControl() = default;
    virtual void enableArchivo(bool enabled) = 0;    // "&Archivo"
    virtual void enableSolicitud(bool enabled) = 0;  // "&Solicitud"
    virtual void enableOperaciones(
        bool enabled) = 0;  // "Localización del Proyecto" and "Detalle de Operaciones"
    virtual void enableGenerar(bool enabled) = 0;      // "Generar solicitud"
    virtual void showStatus(const QString& text) = 0;  // first status panel
};
