#pragma once

#include "operations/OperationHeaderHandOver.h"
#include "operations/OperationHeaderService.h"
#include "platform/Settings.h"
#include "storage/ReferenceData.h"

#include <QDialog>

#include <functional>
#include <memory>

class CuitBox;
class DateBox;
class Messages;
class OperationHeaderList;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
struct ContextoTrabajo;

// The design the three operation-header screens share: the active taxpayer, the list of the kind's
// operations, the entry frame below it and the button bar on the right; list and adding modes; accepting,
// deleting one, deleting all, importing and opening the items. Each kind adds its fields and how they
// behave (FrmRubro7Cab, FrmDespaCab, FrmServCab).
class OperationHeaderScreen : public QDialog {
    Q_OBJECT
  public:
    enum class Mode { List, Adding };

    // Makes the item screen of the selected operation ("Det"); the header screen opens it modally.
    using ItemScreenFactory =
        std::function<std::unique_ptr<QDialog>(const OperationHeaderHandOver& operation, QWidget* parent)>;
    // Makes the import window of a kind ("Imp") from its title (cTitulo) and import kind (cTpro).
    using ImportScreenFactory = std::function<std::unique_ptr<QDialog>(
        const QString& cTitulo, const QString& cTpro, QWidget* parent)>;

    // Process-wide: every header screen opened afterwards uses them. Without an item factory "Det" opens the
    // kind's item screen (OperationItemScreen::create); without an import factory "Imp" opens FrmImportacion
    // without a status line (the main window sets FrmImportacion::factory with its own).
    static void setItemScreenFactory(ItemScreenFactory factory);
    static void setImportScreenFactory(ImportScreenFactory factory);

    OperationKind kind() const { return m_kind; }
    Mode mode() const { return m_mode; }
    OperationHeaderList* list() const { return m_list; }
    QTableView* grid() const { return m_grid; }

    // Reads the list again and returns to list mode (after an import, for example).
    void refreshList();

  protected:
    OperationHeaderScreen(OperationKind kind, Messages& messages, ContextoTrabajo& contexto,
                          const Settings& settings, QWidget* parent);

    // Called once by each kind's constructor, after its own members exist.
    void setUp();

    // The kind's part.
    virtual void buildFields(QGridLayout& layout) = 0;
    virtual OperationHeaderEntry gather() const = 0;
    // Writes back what the rules changed in the typed values (type code, filled deposit number).
    virtual void writeBack(const OperationHeaderService::Outcome& outcome) = 0;
    // Copies a stored operation into the fields.
    virtual void copyRow(const OperationHeader& row) = 0;

    // Helpers for the kinds' fields, all created inside the entry frame.
    QLabel* addLabel(const QString& text);
    QLineEdit* addLine(const QString& name, int maxLength, const QString& toolTip = {});
    QLineEdit* addDigits(const QString& name, int maxLength, const QString& toolTip = {});
    // The total: decimal keys only; on leaving, anything that is not a number becomes 0, shown "#0.00".
    QLineEdit* addTotal(const QString& toolTip = {});
    DateBox* addDate(const QString& toolTip = {}, const QString& minimum = {});
    // The issuer's CUIT; leaving it puts the name remembered for it into `name`.
    CuitBox* addIssuerCuit(QLineEdit& name, const QString& toolTip = {});
    // Sees the field's events first; the handler returns true to swallow one.
    void watch(QWidget& field, std::function<bool(QEvent*)> handler);
    // Each kind's destructor calls it: its handlers must not run while the rest of the dialog is destroyed.
    void stopWatching();
    // Runs the action when the user leaves the field (not when another window or a popup takes the focus).
    void whenLeft(QWidget& field, std::function<void()> action);
    void upperCaseWhenLeft(QLineEdit& field);
    QString amountText(double value) const;
    static QString cuitText(double cuit);
    // Tab order follows the entry order, not the order the widgets were made in.
    static void inTabOrder(std::initializer_list<QWidget*> widgets);

    Messages& m_messages;
    ContextoTrabajo& m_contexto;
    Settings m_settings;
    ReferenceData m_reference;
    OperationHeaderService m_service;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPushButton* addButton(const QString& name, const QString& caption, const QString& toolTip);
    void buildLayout();
    void enterListMode();
    void enterAddingMode();
    void focusGrid(bool lastRow = false);
    void focusField(const QString& name);
    void copySelected();
    OperationHeader selectedRow() const;
    OperationDeletion::Identity selectedIdentity() const;
    void beginDeletion(QPushButton& kept);
    void confirmDeletion(QPushButton& kept, const QString& question,
                         const std::function<OperationHeaderService::Change()>& deletion);

    void acceptEntry();
    void cancelEntry();
    void deleteOne();
    void deleteAll();
    void import();
    void openItems();
    std::unique_ptr<QDialog> itemScreen(const OperationHeaderHandOver& operation);

    OperationKind m_kind;
    Mode m_mode = Mode::List;
    bool m_activated = false;
    OperationHeaderList* m_list = nullptr;
    QTableView* m_grid = nullptr;
    QFrame* m_fields = nullptr;
    QPushButton* m_agregar = nullptr;
    QPushButton* m_modificar = nullptr;
    QPushButton* m_eliminar = nullptr;
    QPushButton* m_todos = nullptr;
    QPushButton* m_si = nullptr;
    QPushButton* m_no = nullptr;
    QPushButton* m_importar = nullptr;
    QPushButton* m_detallar = nullptr;
    QPushButton* m_salir = nullptr;
    std::shared_ptr<bool> m_watching = std::make_shared<bool>(true);
};
