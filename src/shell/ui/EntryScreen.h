#pragma once

#include "platform/Messages.h"
#include "platform/Outcome.h"

#include <QDialog>
#include <QList>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>

class QAbstractItemModel;
class QLineEdit;
class QPushButton;
class QTableView;
struct ContextoTrabajo;

// The base of every list-and-entry screen: the grid of stored rows with the entry fields below it and the
// button bar on the right; the list, adding and modifying modes and the buttons each mode offers; the
// active-taxpayer line; one way of noticing that the user left a field; the opening sequence (Inicializo);
// and accepting an entry: gather the typed values, call one service, show its refusal and focus its field.
// A screen adds its fields, how it gathers and shows them, and its service calls.
class EntryScreen : public QDialog {
    Q_OBJECT
  public:
    enum class Mode { List, Adding, Modifying };
    // The bar's buttons, in the order they are laid out.
    enum class Button { Add, Modify, Delete, DeleteAll, Accept, Cancel, Import, Detail, Exit };

    ~EntryScreen() override;

    Mode mode() const { return m_mode; }
    bool editing() const { return m_mode != Mode::List; }
    QTableView* grid() const { return m_grid; }

    // The opening sequence: restores the normal pointer; a screen that cannot open shows why and returns
    // Rejected without showing itself; otherwise it is shown modally (ScreenOpener).
    int Inicializo();
    // Opening through exec() directly refuses the same way.
    int exec() override;

  public slots:
    // Escape or closing the window: an entry is cancelled; otherwise the window closes.
    void reject() override;

  protected:
    // Which comes first on the active-taxpayer line.
    enum class TaxpayerFirst { Cuit, Name };
    // A button of the bar under the screen's own name instead of the standard one.
    struct OwnName {
        Button role;
        const char* name;
    };

    EntryScreen(ContextoTrabajo& contexto, Messages& messages, QWidget* parent = nullptr,
                Qt::WindowFlags flags = {});

    // Building. The grid shows the model one whole row at a time, read-only; rowHeaderWidth is the width of
    // its narrow row-header column.
    QTableView* makeGrid(const QString& name, QAbstractItemModel& model, int rowHeaderWidth);
    // Each column as wide as its heading, or as the given text (a heading padded with blanks widens its
    // column); returns the columns' total width.
    int fitColumnsToHeadings(const QStringList& headings = {});
    // "Informante Activo" and the taxpayer's CUIT and name.
    QWidget* makeTaxpayerLine(TaxpayerFirst first);
    // The bar, top to bottom; Exit goes to the bottom edge when asked, else it follows the others. A
    // button's picture is keyed by its tooltip (CargoIconos).
    QWidget* makeButtonBar(std::initializer_list<Button> buttons,
                           std::initializer_list<OwnName> ownNames = {}, bool exitAtBottom = false);
    // The lines above the grid, the grid, the fields below it, the bar on the right.
    void layOut(std::initializer_list<QWidget*> above, QWidget& fields, QWidget& bar);
    QPushButton* button(Button role) const { return m_buttons[std::size_t(role)]; }
    // A button that exists (for its name) but is never offered.
    void neverOffer(Button role);

    // Modes.
    // Clears the fields, reads the rows again and offers what the list allows; the grid is not focused.
    void enterList();
    void enterEditing(Mode mode);
    // The grid takes the focus and shows its current row (the first one, or the last one, when none is).
    void focusGrid(bool lastRow = false);
    void focusField(const QString& name);
    // Gathers, saves (the screen's one service call) and shows the outcome.
    void acceptEntry();
    void cancelEntry();
    // While a deletion is asked about, only `kept` stays on the bar, disabled, besides the items button as it
    // was; the grid is closed.
    void beginDeletion(Button kept);
    // Shows the current row, asks, runs the deletion on Yes (telling what it answers) and goes back to the
    // list.
    void deleteRows(Button kept, const QString& caption, const QString& question,
                    const std::function<Outcome<>()>& deletion,
                    Messages::Icon icon = Messages::Icon::Question,
                    Messages::Answer preferred = Messages::Answer::Yes);
    // What every screen shows of a service's answer: a refusal's message (none when it is empty) or a
    // failure's text, in an error box; nothing for a success.
    template <typename T>
    void tell(const Outcome<T>& outcome) {
        tellMessage(outcome.message());
    }

    // The field watcher, the one way every screen notices the user's moves.
    // Sees the field's events before the field does; the handler returns true to swallow one.
    void watch(QWidget& field, std::function<bool(QEvent*)> handler);
    // Runs the action when the user leaves the field while editing (not when another window or a popup
    // takes the focus for a moment).
    void whenLeft(QWidget& field, std::function<void()> action);
    void upperCaseWhenLeft(QLineEdit& field);
    // While editing, a field typed full hands the focus to the next one.
    void advanceWhenFull(QLineEdit& field, QWidget& next);
    // Tab order follows the entry order, not the order the widgets were made in.
    static void inTabOrder(std::initializer_list<QWidget*> widgets);

    // The screen's part.
    // Why the screen cannot open; empty when it can.
    virtual QString openingRefusal() const { return {}; }
    // Reads the grid's rows again, showing a read error.
    virtual void refreshRows() = 0;
    // Copies the grid's current row into the fields.
    virtual void showCurrentRow() = 0;
    virtual bool hasCurrentRow() const;
    virtual void clearFields();
    virtual QWidget* firstField() const = 0;
    // Gathers the fields and calls the service that adds or modifies; writes back what the rules changed.
    // A refusal shows its message and focuses its field, a failure shows its text; the typed values stay
    // for both, unless failureEndsEntry(). A success goes back to the list.
    virtual Outcome<> save(Mode mode) = 0;
    // Whether a failed save goes back to the list, read again, as a success does.
    virtual bool failureEndsEntry() const { return false; }
    // After a save: back to the list, the grid focused.
    virtual void saved();
    virtual bool offersAdding(bool hasRows) const { return true; }
    virtual void editingStarts(Mode mode) {}
    virtual void listEntered(bool hasRows) {}
    virtual void cancelled() {}
    // The bar's exit.
    virtual void leave() { accept(); }
    // Shown by the program (not restored by the window system); first is true the first time.
    virtual void shown(bool first);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    ContextoTrabajo& m_context;
    Messages& m_messages;

  private:
    void tellMessage(const QString& message);
    void showRow();
    // On a display too small for the form, the form goes into a scroller.
    void scrollWhenCramped();

    Mode m_mode = Mode::List;
    QTableView* m_grid = nullptr;
    QWidget* m_fields = nullptr;
    QWidget* m_form = nullptr;
    std::array<QPushButton*, std::size_t(Button::Exit) + 1> m_buttons{};
    QList<Button> m_neverOffered;
    bool m_shownBefore = false;
    int m_rowsShown = 0;
    // The handlers belong to the screen, so they stop before the fields go (they still receive focus
    // events while the dialog is destroyed).
    std::shared_ptr<bool> m_watching = std::make_shared<bool>(true);
};
