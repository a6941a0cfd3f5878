#include "reports/WorkingDatabase.h"

#include "platform/Settings.h"
#include "startup/ContextoTrabajo.h"
#include "storage/AbroBase.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Database.h"

WorkingDatabase::WorkingDatabase(const ContextoTrabajo& contexto, const Settings& settings)
    : m_base(contexto.BaseAplicacion) {
    if (m_base)
        return;
    auto opened =
        AbroBase(ApplicationDatabase::pathIn(contexto.CarpetaAplicacion), settings.databasePassword);
    m_error = opened.message();
    if (opened.ok())
        m_propia = std::move(opened.value());
    m_base = m_propia.get();
}

WorkingDatabase::~WorkingDatabase() = default;
