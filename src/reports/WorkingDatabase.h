#pragma once

#include "platform/Outcome.h"

#include <memory>

class Database;
struct ContextoTrabajo;
struct Settings;

// The application database a report works on: the context's open connection, or, when the context has none
// (a caller outside the main window), one opened for as long as this object lives.
class WorkingDatabase {
  public:
    // The database, or the failure of opening it.
    static Outcome<WorkingDatabase> open(const ContextoTrabajo& contexto, const Settings& settings);
    ~WorkingDatabase();
    WorkingDatabase(WorkingDatabase&&) noexcept;
    WorkingDatabase& operator=(WorkingDatabase&&) noexcept;

    Database& database() const { return *m_db; }

  private:
    WorkingDatabase(std::unique_ptr<Database> own, Database* db);

    std::unique_ptr<Database> m_own;
    Database* m_db = nullptr;
};
