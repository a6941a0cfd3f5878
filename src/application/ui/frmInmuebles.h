#pragma once

#include "application/LocationService.h"
#include "platform/Settings.h"
#include "storage/ReferenceData.h"

#include <QDialog>

class MenuControl;
class Messages;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QueryModel;
struct ContextoTrabajo;

// The project location of the active application: its grid, the entry fields and the button bar. The rules
// are the LocationService's; this window only gathers the typed values and shows the outcome.
class frmInmuebles : public QDialog {
    Q_OBJECT
  public:
    enum class Estado { Consulta, Agregando, Modificando, Eliminando };

    // pTitulo: the caption. The context must hold the application database and the active application.
    // menu, when given, receives the status line.
    frmInmuebles(const QString& pTitulo, ContextoTrabajo& contexto, Messages& messages,
                 const QString& programFolder, const Settings& settings, MenuControl* menu = nullptr,
                 QWidget* parent = nullptr);

    // Restores the normal pointer and shows the window modally (through ScreenOpener).
    int Inicializo();

    Estado estado() const { return m_estado; }

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

  private:
    void construyoPantalla();
    QWidget* construyoEncabezado();
    QWidget* construyoPlanilla();
    QFrame* construyoDatos();
    QWidget* construyoBotones();
    void cargo();
    void llenoProvincias();

    void RefrescoPlanilla();
    void MuevoDatos();
    void HabilitoControles(bool enabled);
    void muestroEdicion(QPushButton& activo);
    void limpio();

    void agrego();
    void modifico();
    void elimino();
    void acepto();
    void cancelo();

    Location datosTipeados() const;
    void enfoco(const QString& control);
    void recortoDescripcion(int width);
    void muestroErrorDeCarga(int number, const QString& description);

    ContextoTrabajo& m_contexto;
    Messages& m_messages;
    MenuControl* m_menu;
    ReferenceData m_referencias;
    LocationService m_service;
    Estado m_estado = Estado::Consulta;

    QLabel* m_informante = nullptr;
    QTableView* m_planilla = nullptr;
    QueryModel* m_modelo = nullptr;
    QFrame* m_datos = nullptr;
    QComboBox* m_provincia = nullptr;
    QPlainTextEdit* m_descripcion = nullptr;
    QPushButton* m_agregar = nullptr;
    QPushButton* m_modificar = nullptr;
    QPushButton* m_eliminar = nullptr;
    QPushButton* m_si = nullptr;
    QPushButton* m_no = nullptr;
    QPushButton* m_sale = nullptr;
};
