#pragma once

#include "import/ImportKind.h"
#include "import/StagedRecord.h"
#include "storage/ApplicationKey.h"
#include "storage/Statement.h"

#include <QString>

#include <functional>
#include <optional>

class Database;

// The application tables an import writes while it reads a file: the staging table Rubro7Tmp (GrabaTmp)
// and the findings table Tbl_Errores. Statements are prepared once and reused for every record.
class ImportTables {
  public:
    struct Finding {
        qint64 record = 0;  // 0 for a finding across records
        QString text;
    };

    explicit ImportTables(Database& db);

    // "Delete * from Rubro7Tmp", and the staging table's index made for the kind's order.
    bool emptyStaging(const ImportKindRules& kind);
    bool emptyFindings();  // "Delete * from Tbl_Errores"

    // One accepted record's staged values (StagedRecord::values).
    bool GrabaTmp(const QVariantList& staged);
    bool writeFinding(qint64 record, const QString& text);
    // A finding across records (record number 0) of one of the checks, numbered 0, 1, 2 in their order. One
    // reading finds the findings of all three checks; each check's rows are placed in a range of row
    // numbers of its own, after every finding written so far, so that the table lists them check by check.
    bool writeCrossFinding(int check, const QString& text);

    // "Delete * from Rubro7Tmp". The staged rows are the file's records, which the commit has just stored
    // or a later run reads again: their pages are freed without first being overwritten with zeros (they
    // stay encrypted on disk), which halves the work of emptying a large staging table.
    static bool deleteStaged(Database& db);

    // Whether Rubro7Cab holds operations of the kind for the application; nothing when it cannot be read.
    std::optional<bool> storedOperations(const ImportKindRules& kind, const ApplicationKey& key);

    // Hands over the findings in the order they were written, one at a time; false when they cannot be read.
    static bool eachFinding(Database& db, const std::function<void(const Finding&)>& take);

    Database& db() { return m_db; }

  private:
    Database& m_db;
    Statement m_staging;
    Statement m_finding;
    Statement m_crossFinding;
    qint64 m_crossBase = 0;
    qint64 m_crossCount[3] = {0, 0, 0};
};
