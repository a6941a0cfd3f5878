#pragma once

#include "filing/MediaOutput.h"
#include "filing/SummaryData.h"
#include "platform/Drives.h"
#include "platform/DrivesFormat.h"
#include "platform/Settings.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <optional>

class Messages;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStatusBar;
class QTabWidget;
struct ContextoTrabajo;

// Media output: the window that takes the filing file to diskettes ("Vía disquete") or to a folder
// ("Generación de Archivo"), printing the summary form first. The rules are MediaOutput's; this window
// gathers the folder text and shows the outcome. The generation dialog sets `datos` and the summary hook,
// calls Inicializo() and reads resultado().
class frmSoportes : public QDialog {
    Q_OBJECT
  public:
    using Unidades = std::function<QList<Drive>()>;

    // unidades: the machine's drives (Drives::mounted when empty).
    frmSoportes(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
                Unidades unidades = {}, QWidget* parent = nullptr);

    DatosResumen datos;  // nCant1..3, nIVA1..3 and the responsible person, for the summary form

    // ImprimoResumen, called after the printer question; its failure never stops the copy.
    void setResumen(MediaOutput::Resumen resumen) { m_salida.setResumen(std::move(resumen)); }

    // The platform services the window asks; tests replace them.
    std::function<QString(const QString& titulo, const QString& texto)>
        pidoTexto;  // an input box; empty: none
    // A folder picker opened at `desde`; empty when none was chosen.
    std::function<QString(const QString& desde)> eligoCarpeta;
    std::function<std::optional<FormatTool>(const QString& montaje)> herramientaFormato;
    // Runs the tool and waits for it.
    std::function<FormatResult(const FormatTool& herramienta)> runFormat;

    // Puts the button pictures, restores the normal pointer and shows the window modally (ScreenOpener);
    // returns how media output ended.
    Outcome<MediaOutput::End> Inicializo();
    // Copied when the file reached the medium; the failure, with its number, for the generation dialog;
    // Stopped when the user left without copying.
    const Outcome<MediaOutput::End>& resultado() const { return m_resultado; }
    MediaOutput& salida() { return m_salida; }

    // LlenocmbUnidades2: the drives, in the order the system reports them.
    static QStringList LlenocmbUnidades2(const QList<Drive>& unidades);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void construyo();
    QWidget* construyoDisquete();
    QWidget* construyoCarpeta();
    QWidget* construyoBotones();

    void cambioSolapa(int solapa);
    void eligoUnidad(int indice);
    void apuntoLista(const QString& ruta);
    void tocoCarpeta(QListWidgetItem* item);
    void entroCarpeta(QListWidgetItem* item);
    void creoCarpeta();
    void examino();
    void escriboCarpeta();
    void formateo();
    void acepto();
    void salgo();
    void termino(const Outcome<MediaOutput::End>& resultado);
    void muestroEstado(const QString& texto);
    QString carpetaPrograma() const;

    Messages& m_messages;
    ContextoTrabajo& m_context;
    Settings m_settings;
    MediaOutput m_salida;
    QList<Drive> m_unidades;
    QString m_ruta;  // the folder list's path
    Outcome<MediaOutput::End> m_resultado = MediaOutput::End::Stopped;
    bool m_cerrando = false;

    QTabWidget* m_solapas = nullptr;
    QComboBox* m_cmbUnidades = nullptr;
    QPushButton* m_formatear = nullptr;
    QLineEdit* m_carpeta = nullptr;
    QPushButton* m_examinar = nullptr;
    QComboBox* m_cmbUnidades2 = nullptr;
    QListWidget* m_dir = nullptr;
    QPushButton* m_crear = nullptr;
    QCheckBox* m_internet = nullptr;
    QLabel* m_verificador = nullptr;
    QPushButton* m_si = nullptr;
    QPushButton* m_no = nullptr;
    QStatusBar* m_estado = nullptr;
};
