#pragma once

#include "application/RegisterMenus.h"
#include "application/RegisterService.h"

#include <QWidget>

class DateBox;
class Messages;
class MenuControl;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;
class QueryModel;
class ReferenceData;
struct ContextoTrabajo;

// The register of applications: the main window's one child window. It lists the taxpayer's applications,
// makes the selected one the active application, adds an application or its next sequence, and deletes an
// application with its data. The rules are RegisterService's; this screen gathers and shows.
class frmSelPeriodo : public QWidget {
    Q_OBJECT
  public:
    // The context gives the taxpayer and the open application database; the reference data the three lists.
    frmSelPeriodo(ContextoTrabajo& context, Messages& messages, MenuControl& menus,
                  const ReferenceData& reference, QWidget* parent = nullptr);

    bool isAdding() const { return m_adding; }

    // The window became the active one again (first shown, or shown after an operation screen, the about
    // box or the generation dialog): edit fields disabled, browsing again, and the grid selects its current
    // row so that the working context and the menus follow the stored data.
    void activated();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void build();
    QWidget* buildFields();
    QWidget* buildButtons();
    void setTabOrder();
    void load(const ReferenceData& reference);

    void add();
    void acceptEntry();
    void cancel();
    void remove();

    void enterBrowsing();
    void refreshGrid(int preferredRow);
    void selectCurrent();
    void focusGrid();
    void setFieldsEnabled(bool enabled);
    void clearFields();
    RegisterEntry gathered() const;
    void showEntry(const RegisterEntry& entry);
    void showRefusal(const RegisterRefusal& refusal);
    int rowOf(const ApplicationKey& key);

    ContextoTrabajo& m_context;
    Messages& m_messages;
    RegisterService m_service;
    RegisterMenus m_menus;
    bool m_adding = false;
    bool m_refreshing = false;
    int m_selections = 0;

    QTableView* m_grid = nullptr;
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
    QPushButton* m_agregar = nullptr;
    QPushButton* m_modificar = nullptr;
    QPushButton* m_borrar = nullptr;
    QPushButton* m_si = nullptr;
    QPushButton* m_no = nullptr;
};
