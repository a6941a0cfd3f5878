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
    enum class State { Browsing, Adding, Modifying, Removing };

    // pTitulo: the caption. The context must hold the application database and the active application.
    // menu, when given, receives the status line.
    frmInmuebles(const QString& pTitulo, ContextoTrabajo& context, Messages& messages,
                 const QString& programFolder, const Settings& settings, MenuControl* menu = nullptr,
                 QWidget* parent = nullptr);

    State state() const;

  protected:
    bool event(QEvent* event) override;
    void refreshRows() override;
    void showCurrentRow() override;
    QWidget* firstField() const override;
    Outcome<> save(Mode mode) override;
    // A failure is shown and the list read again: what is stored is what the grid shows.
    bool failureEndsEntry() const override { return true; }
    // A project has one location: Ag is offered only while there is none.
    bool offersAdding(bool hasRows) const override { return !hasRows; }

  private:
    QFrame* buildEntry();
    void load();
    void fillProvinces();
    void removeLocation();

    Location typedLocation() const;
    void elideDescription(int width);
    void showLoadError(const Failure& failure);

    MenuControl* m_menu;
    ReferenceData m_reference;
    LocationService m_service;
    bool m_removing = false;

    QueryModel* m_model = nullptr;
    QFrame* m_entry = nullptr;
    QComboBox* m_provincia = nullptr;
    QPlainTextEdit* m_descripcion = nullptr;
};
