#pragma once

#include "application/Register.h"
#include "platform/Outcome.h"
#include "storage/ApplicationKey.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Database;
class Messages;
class QObject;
class QueryModel;
struct ContextoTrabajo;

// The register of the taxpayer's applications (one Cabecera row each): the list, the selection that makes
// an application the active one, the accept that adds an application or a new sequence of one, and the
// deletion of an application with its data. The screen and the batch tool both work through it.
class RegisterService {
  public:
    // The taxpayer (CuitInformante) and the database (BaseAplicacion) come from the context; the selection
    // and a successful accept write its active-application part. Questions go through `messages`.
    RegisterService(ContextoTrabajo& context, Messages& messages);

    // LlenoSecuencia: "Original", then "Rectificativa 1" to "Rectificativa 99"; the position is the sequence.
    static QStringList LlenoSecuencia();

    // The grid: the ten column headers (trailing blanks widen a column) and a model over the taxpayer's
    // rows, in stored order, the filing date shown as dd/mm/yyyy.
    static QStringList gridHeaders();
    QueryModel* createGridModel(QObject* parent) const;
    static RegisterRow rowOf(const QueryModel& model, int row);
    // The grid row of the taxpayer's application with this file number and resolution, every row fetched
    // first; -1 when none is.
    static int rowOfKey(QueryModel& model, const ApplicationKey& key);
    // A stored ddmmyyyy date as dd/mm/yyyy (missing leading zeros restored); empty stays empty.
    static QString shownDate(const QString& stored);

    // The taxpayer's applications in stored order.
    Outcome<QList<RegisterRow>> applications() const;
    // The application stored under the key, if any; a read that fails is a failure, never "not found".
    Outcome<std::optional<RegisterRow>> find(const ApplicationKey& key) const;
    // The same row read from the database, a read that fails being a failure.
    static Outcome<std::optional<RegisterRow>> stored(Database& db, const ApplicationKey& key);
    // The values a stored row shows in the edit fields.
    static RegisterEntry entryOf(const RegisterRow& row);

    // Makes the row the active application: fills the active-application part of the working context and
    // returns the values to show in the edit fields. Nothing when the row carries no fuel type.
    std::optional<RegisterEntry> select(const RegisterRow& row);
    // The active application of the working context.
    ApplicationKey activeKey() const;

    // The accept: the checks, the sequence rules, the question about operations dated after an earlier
    // filing date, and the save with its item renumbering, all stored in one transaction or not at all. A
    // refusal names the field to focus; a "No" to the question is a refusal without a message.
    Outcome<> accept(const RegisterEntry& entry);

    // Asks whether the selected application is to be deleted; true on Yes.
    bool confirmDelete();
    // Deletes the application's header, operations, items and locations in one transaction (its
    // responsible-person data stays).
    Outcome<> remove(const ApplicationKey& key);

    static QString laterDatedQuestion();

  private:
    struct StoredHeader {
        QString Secuencia;
        QString NroVerificador;
        QString FechaPresentacion;  // ddmmyyyy
    };
    bool readStored(const ApplicationKey& key, std::optional<StoredHeader>* stored) const;
    bool store(Database& db, const RegisterEntry& entry, const ApplicationKey& key, bool add) const;
    Failure saveFailed(const Database& db) const;
    void activate(const RegisterEntry& entry, const ApplicationKey& key);
    ApplicationKey keyOf(const RegisterEntry& entry) const;

    ContextoTrabajo& m_context;
    Messages& m_messages;
};
