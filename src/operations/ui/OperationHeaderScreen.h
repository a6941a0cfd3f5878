#pragma once

#include "operations/OperationHeaderHandOver.h"
#include "operations/OperationHeaderService.h"
#include "platform/Settings.h"
#include "shell/ui/EntryScreen.h"
#include "storage/ReferenceData.h"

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

// The design the three operation-header screens share: the list of the kind's operations under the active
// taxpayer; adding (headers are never modified: a wrong one is deleted and typed again), deleting one,
// deleting all, importing and opening the items. Each kind adds its fields and how they behave
// (FrmRubro7Cab, FrmDespaCab, FrmServCab).
class OperationHeaderScreen : public EntryScreen {
    Q_OBJECT
  public:
    // Makes the item screen of the selected operation ("Det"); the header screen opens it modally.
    using ItemScreenFactory =
        std::function<std::unique_ptr<QDialog>(const OperationHeaderHandOver& operation, QWidget* parent)>;

    // Process-wide: every header screen opened afterwards uses it. Without an item factory "Det" opens the
    // kind's item screen (OperationItemScreen::create). "Imp" opens the import window the screen links give.
    static void setItemScreenFactory(ItemScreenFactory factory);

    OperationKind kind() const { return m_kind; }
    OperationHeaderList* list() const { return m_list; }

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
    virtual void writeBack(const OperationHeaderRules::Checked& checked) = 0;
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
    QString amountText(double value) const;

    void refreshRows() override;
    void showCurrentRow() override;
    QWidget* firstField() const override;
    Outcome<> save(Mode mode) override;

    Settings m_settings;
    ReferenceData m_reference;
    OperationHeaderService m_service;

  private:
    OperationHeader selectedRow() const;
    OperationDeletion::Identity selectedIdentity() const;

    void deleteOne();
    void deleteAll();
    void import();
    void openItems();
    std::unique_ptr<QDialog> itemScreen(const OperationHeaderHandOver& operation);

    OperationKind m_kind;
    OperationHeaderList* m_list = nullptr;
    QFrame* m_fields = nullptr;
    CuitBox* m_issuerCuit = nullptr;
};
