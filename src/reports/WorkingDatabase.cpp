/*
 * Gives a report a database to use. It borrows the connection the context already has open; when
 * there is none, it opens the application database of the context's folder with the configured
 * password and owns that connection for as long as the object lives.
 */
#include "reports/WorkingDatabase.h"

#include "platform/Settings.h"
#include "startup/ContextoTrabajo.h"
#include "storage/AbroBase.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Database.h"

WorkingDatabase::WorkingDatabase(std::unique_ptr<Database> own, Database* db)
    : m_own(std::move(own)), m_db(db) {}

Outcome<WorkingDatabase> WorkingDatabase::open(const ContextoTrabajo& contexto, const Settings& settings) {
    // A borrowed connection: m_own stays null, so destroying this object never closes the
    // context's database.
    if (contexto.BaseAplicacion)
        return WorkingDatabase(nullptr, contexto.BaseAplicacion);
    auto opened =
        AbroBase(ApplicationDatabase::pathIn(contexto.CarpetaAplicacion), settings.databasePassword);
    if (!opened.ok())
        return opened.passOn<WorkingDatabase>();
    // The pointer is taken before the unique_ptr is moved; the object it points to does not move,
    // so m_db still points to it afterwards.
    Database* db = opened->get();
    return WorkingDatabase(std::move(opened.value()), db);
}

WorkingDatabase::~WorkingDatabase() = default;
WorkingDatabase::WorkingDatabase(WorkingDatabase&&) noexcept = default;
WorkingDatabase& WorkingDatabase::operator=(WorkingDatabase&&) noexcept = default;
