#pragma once

#include "import/DirectImport.h"
#include "import/ImportApplication.h"
#include "import/ImportKind.h"
#include "import/RecordDesign.h"
#include "import/RecordSource.h"

#include <QString>

#include <functional>
#include <optional>

class AcceptedRecords;
class Database;
class ImportLookups;

// One import of a fixed-width file of one kind, all or nothing. run() reads the file line by line, checks
// every record, writes the findings to Tbl_Errores and stages the accepted records in Rubro7Tmp while no
// finding has been recorded (the remaining records are still checked), then checks the staged records
// against each other. commit() replaces the application's stored operations of the kind by the staged ones
// in one transaction. importFile() is the entry point of the window, the batch tool and tests: it first
// tries the direct route (DirectImport), which writes the accepted records straight to the operation tables
// inside one transaction, and falls back on run() and commit() when the file is one it cannot take; both
// store the same operations. A run cancelled while the file is read leaves the stored operations as they were
// and keeps nothing of the file.
class ImportEngine {
  public:
    struct RunResult {
        enum class Status {
            Passed,     // every record passed: ready to commit
            Imported,   // committed
            Findings,   // findings in Tbl_Errores, nothing stored
            Failed,     // stopped by a failure; `message` says which and `reason` why
            Cancelled,  // stopped by the user; nothing stored, no findings kept
        };
        // Why a run stopped before its end: the file's format is the user's to mend, the others are not.
        enum class Reason {
            None,        // it did not stop
            FileFormat,  // a line that cannot be cut, or values the database refuses
            Storage,     // the application or reference database failed (a full disk, an I/O error)
            Reading,     // the file is missing or cannot be read
            Cancelled,
        };
        Status status = Status::Failed;
        Reason reason = Reason::None;
        QString message;
        qint64 records = 0;
        int number = 0;  // the database's or the system's error number of a stop by storage or reading

        bool imported() const { return status == Status::Imported; }
    };

    struct Progress {
        qint64 record = 0;
        int percent = 0;
        QString status;  // the text of the first status panel
    };

    ImportEngine(Database& db, ImportLookups& lookups, ImportApplication application);

    // Called after every line and at the end of the run.
    void setProgress(std::function<void(const Progress&)> progress) { m_progress = std::move(progress); }
    // Asked after every line while the file is read: true stops the run, which is then rolled back.
    void setCancelled(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }
    // Where the direct route stops holding its work in memory; the defaults suit every run, tests lower them.
    void setDirectBounds(DirectImport::Bounds bounds) { m_directBounds = bounds; }
    // Reads the records of `source` (a workbook's rows) instead of the lines of the file at the path, which
    // must still exist; null reads the file. The source must outlive the run.
    void setSource(const RecordSource* source) { m_source = source; }

    RunResult run(ImportKind kind, const RecordDesign& design, const QString& path);
    RunResult commit(ImportKind kind);
    RunResult importFile(ImportKind kind, const RecordDesign& design, const QString& path);

    // "Debe seleccionar un archivo con extensión TXT o PRN" unless the path ends in txt or prn in any case.
    static QString extensionRefusal(const QString& path);

    static const QString LongitudMenor;
    static const QString FormatoIncorrecto;
    static const QString FormatoODisenio;
    static QString verificando(qint64 record);
    static QString totalLeidos(qint64 records);
    static const QString NoImportado;
    static const QString Cancelada;

  private:
    // What comes before the file is read: the warning of vouchers and deposits, emptying the staging and
    // findings tables, the missing file. A failure, or nothing when the run can go on.
    std::optional<RunResult> prepare(const ImportKindRules& kind, const QString& path);
    RunResult stagedRun(const ImportKindRules& kind, const RecordDesign& design, const QString& path);
    // Nothing when the file has to go through the staging route instead.
    std::optional<RunResult> directRun(const ImportKindRules& kind, const RecordDesign& design,
                                       const QString& path);
    // Nothing when `accepted` finds a record unusual.
    std::optional<RunResult> readAndCheck(const ImportKindRules& kind, const RecordDesign& design,
                                          const QString& path, AcceptedRecords& accepted);
    void report(qint64 record, int percent, const QString& status);

    Database& m_db;
    ImportLookups& m_lookups;
    ImportApplication m_application;
    std::function<void(const Progress&)> m_progress;
    std::function<bool()> m_cancelled;
    DirectImport::Bounds m_directBounds;
    const RecordSource* m_source = nullptr;
};
