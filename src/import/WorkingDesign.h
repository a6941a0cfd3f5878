#pragma once

#include "import/RecordDesign.h"
#include "platform/Outcome.h"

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

    // What became of a typed start position.
    struct StartEdit {
        enum class Verdict { Accepted, NotANumber, Zero };
        Verdict verdict = Verdict::Accepted;
        QString message;  // the warning (not a number) or error (zero) to show
        Row row;          // the row as it stands afterwards
        bool changed =
            false;         // the start differs from before: the end was recomputed and the cursor moves on
        Outcome<> stored;  // writing the change to the working copy
    };

    WorkingDesign(Database& db, QString kindCode);

    // "Select * Into tmpImportacion ...": a copy left over from an earlier run is dropped and the copy made
    // again.
    Outcome<> create();
    // DROP TABLE tmpImportacion.
    Outcome<> drop();

    // The rows as the grid shows them: by field number written with two digits.
    Outcome<QList<Row>> rows() const;
    // The rows in stored order, as printed.
    Outcome<QList<Row>> storedOrder() const;

    // A start position typed into the row of field number `orden`: refused when it is not a whole number or
    // is 0 (the row keeps its start); otherwise stored with its end recomputed.
    StartEdit editStart(qint64 orden, const QString& typed);

    // VerificoDisenio: success once every start and end is set, no two fields share a position and the
    // positions have been saved to DisenioImportacion; otherwise the first rule's refusal (the design was not
    // saved) or the database's failure.
    Outcome<> VerificoDisenio();

    // The loaded design the engine cuts lines by.
    Outcome<RecordDesign> load() const;

    // The pure rules, for the screen and the tests.
    static StartEdit startRule(const Row& row, const QString& typed);
    static std::optional<QString> designRefusal(const QList<Row>& rows);

  private:
    Outcome<QList<Row>> read(const QString& order) const;
    Failure failed() const;

    Database& m_db;
    QString m_kind;
};
