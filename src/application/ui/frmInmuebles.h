#pragma once

#include "application/LocationService.h"
#include "platform/Settings.h"
#include "shell/ui/EntryScreen.h"
#include "storage/ReferenceData.h"

class MenuControl;
class QComboBox;
class QFrame;
class QPlainTextEdit;
class QueryModel;

// The project location of the active application: its grid, the entry fields and the button bar. The rules
// are the LocationService's; this window only gathers the typed values and shows the outcome.
class frmInmuebles : public EntryScreen {
    Q_OBJECT
  public:
    enum class Estado { Consulta, Agregando, Modificando, Eliminando };

    // pTitulo: the caption. The context must hold the application database and the active application.
    // menu, when given, receives the status line.
    frmInmuebles(const QString& pTitulo, ContextoTrabajo& contexto, Messages& messages,
                 const QString& programFolder, const Settings& settings, MenuControl* menu = nullptr,
                 QWidget* parent = nullptr);

    Estado estado() const;

  protected:
    bool event(QEvent* event) override;
    void refreshRows() override;
    void showCurrentRow() override;
    QWidget* firstField() const override;
    Outcome save(Mode mode) override;
    // A project has one location: Ag is offered only while there is none.
    bool offersAdding(bool hasRows) const override { return !hasRows; }

  private:
    QFrame* construyoDatos();
    void cargo();
    void llenoProvincias();
    void elimino();

    Location datosTipeados() const;
    void recortoDescripcion(int width);
    void muestroErrorDeCarga(int number, const QString& description);

    MenuControl* m_menu;
    ReferenceData m_referencias;
    LocationService m_service;
    bool m_eliminando = false;

    QueryModel* m_modelo = nullptr;
    QFrame* m_datos = nullptr;
    QComboBox* m_provincia = nullptr;
    QPlainTextEdit* m_descripcion = nullptr;
};
