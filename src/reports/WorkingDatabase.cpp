#include "reports/WorkingDatabase.h"

#include "startup/ContextoTrabajo.h"
#include "storage/AbroBase.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Database.h"

WorkingDatabase::WorkingDatabase(const ContextoTrabajo& contexto, const Settings& settings)
    : m_base(contexto.BaseAplicacion) {
    if (m_base)
        return;
    m_propia = AbroBase(ApplicationDatabase::pathIn(contexto.CarpetaAplicacion), settings, &m_error);
    m_base = m_propia.get();
}

WorkingDatabase::~WorkingDatabase() = default;
