#pragma once

#include <QString>

#include <memory>

class Database;
struct ContextoTrabajo;
struct Settings;

// The application database a report works on: the context's open connection, or, when the context has none
// (a caller outside the main window), one opened for as long as this object lives.
class WorkingDatabase {
  public:
    WorkingDatabase(const ContextoTrabajo& contexto, const Settings& settings);
    ~WorkingDatabase();
    WorkingDatabase(const WorkingDatabase&) = delete;
    WorkingDatabase& operator=(const WorkingDatabase&) = delete;

    // nullptr when it could not be opened; error() then says why.
    Database* get() const { return m_db; }
    QString error() const { return m_error; }

  private:
    std::unique_ptr<Database> m_own;
    Database* m_db = nullptr;
    QString m_error;
};
