#include "reports/WorkingDatabase.h"

#include "platform/Settings.h"
#include "startup/ContextoTrabajo.h"
#include "storage/AbroBase.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Database.h"

WorkingDatabase::WorkingDatabase(const ContextoTrabajo& contexto, const Settings& settings)
    : m_db(contexto.BaseAplicacion) {
    if (m_db)
        return;
    auto opened =
        AbroBase(ApplicationDatabase::pathIn(contexto.CarpetaAplicacion), settings.databasePassword);
    m_error = opened.message();
    if (opened.ok())
        m_own = std::move(opened.value());
    m_db = m_own.get();
}

WorkingDatabase::~WorkingDatabase() = default;
