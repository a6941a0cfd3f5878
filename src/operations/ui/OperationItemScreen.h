#pragma once

#include "operations/AmortizationRecalc.h"
#include "operations/OperationItem.h"
#include "operations/OperationItemOperation.h"
#include "operations/OperationItemService.h"
#include "platform/Settings.h"
#include "shell/ui/EntryScreen.h"

#include <QHash>

#include <memory>
#include <optional>

class OperationItemListModel;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
struct ContextoTrabajo;

// The design the three item screens share (FrmDetCpte, FrmDespaDet, FrmServDet): the list of one
// operation's items and the entry area below it; the recomputation of quotas, years and benefit as the
// figures are typed; deleting one or all, and the check against the header total on leaving. The kind comes
// from the voucher type.
class OperationItemScreen : public EntryScreen {
    Q_OBJECT
  public:
    // The values the header screen hands over: voucher type (pTdd), operation number (pNdd), issuer CUIT
    // (pCuit) and header total (pTNG, "#0.00"). Nothing is shown yet; see Inicializo, which refuses to open
    // when the operation cannot be opened (a voucher type missing from the voucher-type table, reference
    // data that cannot be read): it shows why, returns Rejected and changes nothing.
    OperationItemScreen(const QString& pTdd, const QString& pNdd, const QString& pCuit, const QString& pTNG,
                        ContextoTrabajo& contexto, Messages& messages, const QString& programFolder,
                        const Settings& settings, QWidget* parent = nullptr);
    ~OperationItemScreen() override;

    // The screen of the kind the voucher type names: FrmDespaDet for "66", FrmServDet for "67", FrmDetCpte
    // for any other type.
    static std::unique_ptr<OperationItemScreen> create(const QString& pTdd, const QString& pNdd,
                                                       const QString& pCuit, const QString& pTNG,
                                                       ContextoTrabajo& contexto, Messages& messages,
                                                       const QString& programFolder, const Settings& settings,
                                                       QWidget* parent = nullptr);

    // False when the operation could not be opened; openingError() says why.
    bool isOpen() const { return m_service.has_value(); }
    QString openingError() const { return m_openingError; }

    OperationItemKind kind() const { return m_kind; }

  public slots:
    void reject() override;

  protected:
    QString openingRefusal() const override { return isOpen() ? QString() : m_openingError; }
    void refreshRows() override;
    void showCurrentRow() override;
    bool hasCurrentRow() const override;
    void clearFields() override;
    QWidget* firstField() const override;
    Outcome<> save(Mode mode) override;
    // Back in the list, the item just stored is the selected one.
    void saved() override;
    void leave() override;

  private:
    void open(const QString& pTdd, const QString& pNdd, const QString& pCuit, const QString& pTNG);
    void buildLayout();
    void buildFields();
    QLineEdit* addLine(const char* name, int maxLength, const QString& toolTip = {});
    QLineEdit* addDigits(const char* name, int maxLength);
    QLineEdit* addAmount(const char* name, int maxLength, const QString& toolTip = {});
    QLineEdit* addReadOnly(const char* name, int maxLength);
    QComboBox* addList(const char* name, const QStringList& entries);
    QLabel* addLabel(const QString& text, int row, int column, int span = 1);
    QLabel* addHint(const QString& text, int row, int column);
    void wireFieldBehaviour();

    // The entry fields.
    OperationItemEntry gather() const;
    void writeBack(const OperationItemEntry& entry);
    AmortizationRecalc::Fields figures() const;
    void showFigures(const AmortizationRecalc::Fields& fields);
    AmortizationRecalc::Options recalcOptions() const;

    // Field events.
    void netChanged();
    void netLeft();
    void rateLeft(AmortizationRecalc::Rate rate);
    void yearsChanged();

    void deleteOne();
    void deleteAll();

    QString m_programFolder;
    Settings m_settings;
    OperationItemKind m_kind = OperationItemKind::Voucher;
    std::optional<OperationItemService> m_service;
    QString m_openingError;
    QStringList m_identifications;
    QStringList m_countries;

    OperationItemIdentity m_anterior;
    OperationItemIdentity m_stored;

    OperationItemListModel* m_model = nullptr;
    QGroupBox* m_frame = nullptr;
    QHash<QString, QLineEdit*> m_lines;
    QComboBox* m_identificacion = nullptr;
    QComboBox* m_pais = nullptr;
    QLabel* m_rateHint = nullptr;
    QLabel* m_hintAnios = nullptr;
};

// The item screen under each kind's own name.
// Purchase vouchers.
class FrmDetCpte : public OperationItemScreen {
    Q_OBJECT
  public:
    using OperationItemScreen::OperationItemScreen;
};

// Import dispatches (voucher type "66").
class FrmDespaDet : public OperationItemScreen {
    Q_OBJECT
  public:
    using OperationItemScreen::OperationItemScreen;
};

// Service-import deposits (voucher type "67").
class FrmServDet : public OperationItemScreen {
    Q_OBJECT
  public:
    using OperationItemScreen::OperationItemScreen;
};
