#pragma once

#include "import/RecordDesign.h"

#include <QList>
#include <QString>

#include <optional>

class Database;

// The working copy tmpImportacion of one kind's record design, which the import window edits: made from
// DisenioImportacion when the window opens, checked and saved back (VerificoDisenio) when an import starts,
// dropped when the window closes. Only the start positions change; the ends follow them.
class WorkingDesign {
  public:
    static constexpr const char* Table = "tmpImportacion";

    struct Row {
        qint64 tipo = 0;
        qint64 orden = 0;
        QString descripcion;
        QString desde;
        QString hasta;
        QString tipoDatos;
        qint64 longitud = 0;
        QString formato;
    };

    struct Result {
        QString error;  // the database's description; empty on success
        int errorNumber = 0;
        bool ok() const { return error.isEmpty(); }
    };
    struct Rows : Result {
        QList<Row> rows;
    };

    // What became of a typed start position.
    struct StartEdit {
        enum class Outcome { Accepted, NotANumber, Zero };
        Outcome outcome = Outcome::Accepted;
        QString message;  // the warning (not a number) or error (zero) to show
        Row row;          // the row as it stands afterwards
        bool changed =
            false;      // the start differs from before: the end was recomputed and the cursor moves on
        Result stored;  // writing the change to the working copy
    };

    WorkingDesign(Database& db, QString kindCode);

    // "Select * Into tmpImportacion ...": a copy left over from an earlier run is dropped and the copy made
    // again.
    Result create();
    // DROP TABLE tmpImportacion.
    Result drop();

    // The rows as the grid shows them: by field number written with two digits.
    Rows rows() const;
    // The rows in stored order, as printed.
    Rows storedOrder() const;

    // A start position typed into the row of field number `orden`: refused when it is not a whole number or
    // is 0 (the row keeps its start); otherwise stored with its end recomputed.
    StartEdit editStart(qint64 orden, const QString& typed);

    // VerificoDisenio: the first failure's message, or nothing once every start and end is set and no two
    // fields share a position and the positions have been saved to DisenioImportacion.
    struct Check : Result {
        QString refusal;  // shown with MuestroError; the design was not saved
        bool passed() const { return ok() && refusal.isEmpty(); }
    };
    Check VerificoDisenio();

    // The loaded design the engine cuts lines by.
    RecordDesign::Loaded load() const;

    // The pure rules, for the screen and the tests.
    static StartEdit startRule(const Row& row, const QString& typed);
    static std::optional<QString> designRefusal(const QList<Row>& rows);

  private:
    Rows read(const QString& order) const;
    Result failed() const;

    Database& m_db;
    QString m_kind;
};
