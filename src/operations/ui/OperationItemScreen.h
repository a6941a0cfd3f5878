#pragma once

#include "operations/AmortizationRecalc.h"
#include "operations/OperationItemEntry.h"
#include "operations/OperationItemIdentity.h"
#include "operations/OperationItemOperation.h"
#include "operations/OperationItemService.h"
#include "platform/Settings.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>
#include <optional>

class Messages;
class OperationItemListModel;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
struct ContextoTrabajo;

// The design the three item screens share (FrmDetCpte, FrmDespaDet, FrmServDet): the list of one
// operation's items, the entry area below it and the button bar on the right; list, adding and modifying
// modes; the recomputation of quotas, years and benefit as the figures are typed; accepting, deleting one or
// all, and the check against the header total on leaving. The kind comes from the voucher type.
class OperationItemScreen : public QDialog {
    Q_OBJECT
  public:
    enum class Mode { List, Adding, Modifying };

    // The values the header screen hands over: voucher type (pTdd), operation number (pNdd), issuer CUIT
    // (pCuit) and header total (pTNG, "#0.00"). Nothing is shown yet; see Inicializo.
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

    // Shows the screen modally (ScreenOpener) and returns when it is closed. When the operation cannot be
    // opened (a voucher type missing from the voucher-type table, reference data that cannot be read) it
    // shows why and returns Rejected without showing the screen; nothing is changed.
    int Inicializo();
    // Opening through exec() directly refuses the same way.
    int exec() override;

    // False when the operation could not be opened; openingError() says why.
    bool isOpen() const { return m_service.has_value(); }
    QString openingError() const { return m_openingError; }

    OperationItemKind kind() const { return m_kind; }
    Mode mode() const { return m_mode; }
    QTableView* grid() const { return m_grid; }

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using Handler = std::function<void()>;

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
    QPushButton* addButton(const char* name, const QString& caption, const QString& toolTip);
    void wireFieldBehaviour();
    void whenLeft(QWidget& field, Handler handler);
    void advanceWhenFull(QLineEdit& field, QWidget& next);
    bool editing() const { return m_mode != Mode::List; }

    // States.
    void enterList();
    void enterEditing(Mode mode);
    void focusGrid();
    void focusField(const QString& name);
    QWidget* firstField() const;

    // The list and the entry fields.
    bool hasSelectedRow() const;
    void copySelected();
    OperationItemEntry gather() const;
    void writeBack(const OperationItemEntry& entry);
    AmortizationRecalc::Fields figures() const;
    void showFigures(const AmortizationRecalc::Fields& fields);
    AmortizationRecalc::Options recalcOptions() const;

    // Field events.
    void netChanged();
    void netLeft();
    void rateLeft(AmortizationRecalc::Tasa tasa);
    void yearsChanged();

    // Buttons.
    void acceptEntry();
    void deleteOne();
    void deleteAll();
    void leave();

    ContextoTrabajo& m_contexto;
    Messages& m_messages;
    QString m_programFolder;
    Settings m_settings;
    OperationItemKind m_kind = OperationItemKind::Voucher;
    std::optional<OperationItemService> m_service;
    QString m_openingError;
    QStringList m_identifications;
    QStringList m_countries;

    Mode m_mode = Mode::List;
    OperationItemIdentity m_anterior;
    bool m_activated = false;

    QLabel* m_operationLine = nullptr;
    QTableView* m_grid = nullptr;
    OperationItemListModel* m_model = nullptr;
    QGroupBox* m_frame = nullptr;
    QHash<QString, QLineEdit*> m_lines;
    QComboBox* m_identificacion = nullptr;
    QComboBox* m_pais = nullptr;
    QLabel* m_hintTasa = nullptr;
    QLabel* m_hintAnios = nullptr;
    QHash<QObject*, Handler> m_leaveHandlers;
    QPushButton* m_agregar = nullptr;
    QPushButton* m_modificar = nullptr;
    QPushButton* m_eliminar = nullptr;
    QPushButton* m_todos = nullptr;
    QPushButton* m_si = nullptr;
    QPushButton* m_no = nullptr;
    QPushButton* m_salir = nullptr;
};
