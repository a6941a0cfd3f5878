#pragma once

#include "application/RegisterMenus.h"
#include "application/RegisterService.h"
#include "shell/ui/EntryScreen.h"

class DateBox;
class MenuControl;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QueryModel;
class ReferenceData;

// The register of applications: the main window's one child window. It lists the taxpayer's applications,
// makes the selected one the active application, adds an application or its next sequence, and deletes an
// application with its data. The rules are RegisterService's; this screen gathers and shows.
class frmSelPeriodo : public EntryScreen {
    Q_OBJECT
  public:
    // The context gives the taxpayer and the open application database; the reference data the three lists.
    frmSelPeriodo(ContextoTrabajo& context, Messages& messages, MenuControl& menus,
                  const ReferenceData& reference, QWidget* parent = nullptr);

    bool isAdding() const { return mode() == Mode::Adding; }

    // The window became the active one again (first shown, or shown after an operation screen, the about
    // box or the generation dialog): edit fields disabled, browsing again, and the grid selects its current
    // row so that the working context and the menus follow the stored data.
    void activated();

  public slots:
    // Escape cancels an entry; the register itself stays open.
    void reject() override;

  signals:
    // "Revisar solicitud" on the selected application, which is the active one; the main window runs it.
    void reviewRequested();

  protected:
    void refreshRows() override;
    // Selecting a row makes it the active application.
    void showCurrentRow() override;
    void clearFields() override;
    QWidget* firstField() const override;
    Outcome<> save(Mode mode) override;
    void saved() override;
    void editingStarts(Mode mode) override;
    void listEntered(bool hasRows) override;
    void cancelled() override;
    void shown(bool first) override;

  private:
    // A failed reading of the grid's rows, in a box of its own.
    void showReadError(const Outcome<>& read);
    void build();
    QWidget* buildFields();
    void load(const ReferenceData& reference);
    void remove();

    RegisterEntry gathered() const;
    void showEntry(const RegisterEntry& entry);

    RegisterService m_service;
    RegisterMenus m_menus;
    bool m_refreshing = false;

    QueryModel* m_model = nullptr;
    QFrame* m_frame = nullptr;
    QComboBox* m_combustible = nullptr;
    QComboBox* m_inversion = nullptr;
    QComboBox* m_promovido = nullptr;
    QLineEdit* m_nroRG = nullptr;
    QLineEdit* m_anioRG = nullptr;
    QComboBox* m_secuencia = nullptr;
    QLineEdit* m_exp1 = nullptr;
    QLineEdit* m_exp2 = nullptr;
    QLineEdit* m_exp3 = nullptr;
    DateBox* m_fecha = nullptr;
    QCheckBox* m_pyme = nullptr;
    QCheckBox* m_exportador = nullptr;
    QPushButton* m_review = nullptr;
    QPushButton* m_plan = nullptr;
};
