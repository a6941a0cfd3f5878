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

    bool emptyStaging();   // "Delete * from Rubro7Tmp"
    bool emptyFindings();  // "Delete * from Tbl_Errores"

    bool GrabaTmp(const StagedRecord& record, const ApplicationKey& key);
    bool writeFinding(qint64 record, const QString& text);

    // Whether Rubro7Cab holds operations of the kind for the application; nothing when it cannot be read.
    std::optional<bool> storedOperations(const ImportKindRules& kind, const ApplicationKey& key);

    // Hands over the findings in the order they were written, one at a time; false when they cannot be read.
    static bool eachFinding(Database& db, const std::function<void(const Finding&)>& take);

    Database& db() { return m_db; }

  private:
    Database& m_db;
    Statement m_staging;
    Statement m_finding;
};
