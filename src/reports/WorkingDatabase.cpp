#include "reports/WorkingDatabase.h"

#include "startup/ContextoTrabajo.h"
#include "storage/AbroBase.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Database.h"

WorkingDatabase::WorkingDatabase(const ContextoTrabajo& contexto, const Settings& settings)
    : m_db(contexto.BaseAplicacion) {
    if (m_db)
        return;
    m_own = AbroBase(ApplicationDatabase::pathIn(contexto.CarpetaAplicacion), settings, &m_error);
    m_db = m_own.get();
}

WorkingDatabase::~WorkingDatabase() = default;
