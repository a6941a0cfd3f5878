#pragma once

#include "filing/GenerationFigures.h"
#include "filing/GenerationService.h"
#include "filing/MediaOutput.h"
#include "filing/SummaryForm.h"
#include "platform/Settings.h"

#include <QDialog>

class CuitBox;
class Messages;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct ContextoTrabajo;
struct TypedResponsible;

// The generation dialog: shows the figures of the active application's filing, refuses an incomplete
// application with its warning as soon as it is shown, takes the person responsible for the filing and runs
// the generation (filing file, then media output with the summary). The rules are GenerationService's.
class FrmGeneracion : public QDialog {
    Q_OBJECT
  public:
    // steps: the filing file and media output; without them, the desktop's windows (desktopSteps). A
    // retry the steps do not ask for is asked in a message box.
    FrmGeneracion(ContextoTrabajo& context, Messages& messages, const QString& programFolder,
                  const Settings& settings, GenerationStepCalls steps = {}, QWidget* parent = nullptr);

    // Restores the normal pointer and shows the dialog modally (through ScreenOpener).
    int Inicializo();

    const GenerationFigures& figures() const { return opening().figures; }
    // How the last generate request ended (nothing before the first one).
    const std::optional<Outcome<GenerationService::Generated>>& outcome() const { return m_result; }

    // The desktop's steps: the progress window FrmCreacion writes the file, telling lineTime the time after
    // each record; the media-output window frmSoportes prints the summary form (printerOutput) and copies the
    // file, telling lineTime the time of each line read while the file is split onto diskettes.
    static GenerationStepCalls desktopSteps(ContextoTrabajo& context, Messages& messages,
                                            const Settings& settings, QWidget* parent,
                                            MediaOutput::LineTime lineTime = {});

    // Where the summary form goes on the desktop: the printer, or a PDF file in the settings' PDF folder
    // when no printer is installed (the user is told where it went).
    static SummaryForm::Output printerOutput(const Settings& settings, Messages& messages);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    QWidget* buildFigures();
    QWidget* buildResponsible();
    QWidget* buildButtons();
    void fillLists(const QString& programFolder, const Settings& settings);
    void load();
    // What the dialog loaded; nothing (no figures, no person) when loading failed.
    const GenerationService::Opening& opening() const;
    void showResponsible();
    void showFigures();
    void checkOnActivation();

    // Shows the box of the chosen type; with focus, the box takes the focus.
    void documentChosen(bool focus);
    // "Revisar solicitud": every finding of the application at once, in the report preview.
    void review();
    void generate();
    // Shows how a generate request ended: a refusal in its box, a failure with its number and origin.
    void tell(const Outcome<GenerationService::Generated>& result);
    void tellRefusal(const Refusal& refusal);
    static std::function<bool(const Failure&)> retryQuestion(Messages& messages);
    void leave();
    TypedResponsible typed() const;
    void focusControl(const QString& control);

    ContextoTrabajo& m_context;
    Messages& m_messages;
    Settings m_settings;
    GenerationService m_service;
    GenerationStepCalls m_steps;
    Outcome<GenerationService::Opening> m_opening;
    std::optional<Outcome<GenerationService::Generated>> m_result;
    bool m_loading = true;
    bool m_checked = false;

    QLabel* m_items = nullptr;
    QLabel* m_benefit = nullptr;
    QLabel* m_quotaWithoutBenefit = nullptr;
    QLabel* m_quotaWithBenefit = nullptr;
    QComboBox* m_documentType = nullptr;
    QLineEdit* m_number = nullptr;
    CuitBox* m_cuit = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_position = nullptr;
    QPushButton* m_generate = nullptr;
    QPushButton* m_exit = nullptr;
};
