#pragma once

#include "operations/OperationItem.h"
#include "operations/OperationItemOperation.h"
#include "platform/Outcome.h"
#include "storage/ApplicationKey.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

class Database;
struct ContextoTrabajo;
struct Settings;

// The items of one operation of the active application: accepting a typed item (its kind's fields, then the
// amortization chain, then the duplicate test) and storing it, modifying it by its old identity, deleting one
// or all, and the check against the header total on leaving. Screens, the batch tool and tests call it.
class OperationItemService {
  public:
    // How typed figures are read: the investment type's rule and the user's separators.
    struct EntryRules {
        bool tipoLibre = false;  // investment type "B"
        QChar separadorDecimal = QLatin1Char('.');
        QChar separadorMiles = QLatin1Char(',');
    };

    // An item added or modified: whether the change was made (a refusal names the field to focus; a
    // storage failure changed nothing), and the typed values as the rules leave them (empty figures and
    // blocks become "0", the check letter upper-case), for the screen to show after a refusal.
    struct Change {
        Outcome<> outcome;
        OperationItemEntry entry;
        bool ok() const { return outcome.ok(); }
    };

    // Leaving the screen: the message to show (none when there are no items) and whether the screen closes.
    struct ExitCheck {
        QString message;
        bool closes = true;
    };

    OperationItemService(Database& db, ApplicationKey key, OperationItemOperation operation,
                         EntryRules rules);

    // What the item screen opens with: the service for the operation handed over (pTdd, pNdd, pCuit, pTNG as
    // OperationItemOperation::open takes them) and the entries of its lists, the countries only for vouchers.
    struct Opening;
    static Outcome<Opening> open(const ContextoTrabajo& contexto, const QString& programFolder,
                                 const Settings& settings, const QString& pTdd, const QString& pNdd,
                                 const QString& pCuit, const QString& pTNG);

    // The entry fields (their object names) and the texts a stored row shows in them: the stored code split
    // into the blocks typed (the Mercosur code of a voucher, the tariff position of a dispatch) and the
    // figures with two decimals or as whole numbers.
    static QList<std::pair<const char*, QString>> fieldTexts(OperationItemKind kind,
                                                             const OperationItemRow& row,
                                                             QChar separadorDecimal);

    // The entry a stored item shows in the screen's fields, its identification and country codes as the
    // entries of their lists that the screen chooses (none when the list lacks the code).
    static OperationItemEntry entryOf(OperationItemKind kind, const OperationItemRow& row,
                                      QChar separadorDecimal, const QStringList& identifications,
                                      const QStringList& countries);

    // What the accept's checks refuse in an entry of the operation, the duplicate test aside: the kind's
    // fields and, on their own, the amortization figures (the accept stops at the first of the two).
    static QList<Refusal> findings(const OperationItemOperation& operation, const EntryRules& rules,
                                   const OperationItemEntry& entry);

    // Leaving the screen with the items' net amounts adding up to `suma`.
    static ExitCheck exitCheck(const OperationItemOperation& operation, const EntryRules& rules, double suma);

    const OperationItemOperation& operation() const { return m_operation; }

    Change add(const OperationItemEntry& entry);
    // Overwrites the item copied from the list, found by its old identity.
    Change modify(const OperationItemEntry& entry, const OperationItemIdentity& anterior);
    Outcome<> remove(const OperationItemIdentity& identidad);
    // Every item of the operation, in one transaction.
    Outcome<> removeAll();
    // A failure when the items' sum could not be read: the screen stays open.
    Outcome<ExitCheck> checkLeaving();

    // The identity an entry would be stored under: the folded or typed description, or the position and item.
    OperationItemIdentity identityOf(const OperationItemEntry& entry) const;

    // The condition selecting the operation's items (numbered parameters from 1) and its values.
    QString itemsCondition() const;
    QVariantList itemsValues() const;

  private:
    enum class Mode { Adding, Modifying };
    struct Accepted;
    using Column = std::pair<QString, QVariant>;

    Change accept(const OperationItemEntry& entry, Mode mode, const OperationItemIdentity& anterior);
    Outcome<> duplicateTest(const OperationItemIdentity& nueva, Mode mode,
                            const OperationItemIdentity& anterior);
    // Whether an item of the operation matches the identity; a failure when the database could not answer.
    Outcome<bool> exists(const QString& identityCondition, const QVariantList& identityValues);
    Outcome<> store(const Accepted& accepted, Mode mode, const OperationItemIdentity& anterior);
    QList<Column> rowColumns(const Accepted& accepted) const;
    int identityFirstParameter() const;
    QString storedDescription(const OperationItemEntry& entry) const;
    QString identityCondition(int firstParameter) const;
    QVariantList identityValues(const OperationItemIdentity& identity) const;
    // A statement on the items that failed: the database's error, and that nothing changed.
    Failure itemsFailure(const QString& what) const;

    Database& m_db;
    ApplicationKey m_key;
    OperationItemOperation m_operation;
    EntryRules m_rules;
};

struct OperationItemService::Opening {
    OperationItemService service;
    QStringList identifications;
    QStringList countries;
};
