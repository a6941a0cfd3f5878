#pragma once

#include <QString>

class MenuControl;
struct ContextoTrabajo;

// What the register switches on the main window as the user works: its menus and the first status panel.
// Without a MenuControl (the batch tool) every call does nothing.
class RegisterMenus {
  public:
    RegisterMenus(const ContextoTrabajo& context, MenuControl* menus);

    // The register was loaded: "&Solicitud" enabled.
    void loaded();
    // Browsing: "&Solicitud" follows whether the taxpayer has applications.
    void browsing(bool hasApplications);
    // A selection begins: "&Solicitud" disabled, "Generar solicitud" enabled; a data row then enables
    // "&Solicitud" again (rowFound).
    void selecting();
    void rowFound();
    // Adding, or accepting: "&Archivo" and "&Solicitud" disabled until the edit ends.
    void editing();
    // Cancelled: "&Archivo" enabled, "&Solicitud" as the fuel-type list shows a value or not.
    void cancelled(bool fuelShowsValue);

    // ManejoMenu: the menus of the active application. Its location and operations can be changed only
    // while no filing of its current sequence was generated.
    void ManejoMenu();

    // MuestroEstado with mode 1, then mode 2: the wait text, then the informant line of the active
    // application.
    void MuestroEstado();
    // The informant line written after a deletion.
    void deletedStatus();
    static QString deletedStatusText(const ContextoTrabajo& context);

  private:
    const ContextoTrabajo& m_context;
    MenuControl* m_menus;
};
