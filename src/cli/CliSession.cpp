#include "cli/CliSession.h"

#include "cli/CliOutput.h"
#include "cli/ExitStatus.h"
#include "storage/AbroBase.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Database.h"

#include <QTextStream>

CliSession::CliSession(QTextStream& out, QTextStream& err, const QString& programFolder)
    : m_out(out),
      m_err(err),
      m_programFolder(programFolder),
      m_settings(Settings::load(programFolder)),
      m_messages(err),
      m_context(ContextoTrabajo::instancia()) {
    m_context = ContextoTrabajo();
    m_messages.setHelpDesk(m_settings.helpDeskEmail, m_settings.helpDeskTelephone);
}

CliSession::~CliSession() {
    if (m_context.BaseAplicacion == m_database.get())
        m_context.BaseAplicacion = nullptr;
}

Database* CliSession::applicationDatabase() {
    if (m_database)
        return m_database.get();
    QString why;
    m_database = AbroBase(ApplicationDatabase::pathIn(m_programFolder), m_settings, &why);
    if (!m_database)
        failure(why);
    m_context.BaseAplicacion = m_database.get();
    return m_database.get();
}

void CliSession::printLine(const QStringList& fields) {
    m_out << CliOutput::line(fields) << '\n';
}

int CliSession::usageError(const QString& text) {
    m_err << text << Qt::endl;
    return ExitStatus::Usage;
}

int CliSession::refused(const QString& text) {
    m_err << text << Qt::endl;
    return ExitStatus::Refused;
}

int CliSession::failure(const QString& text) {
    m_err << text << Qt::endl;
    return ExitStatus::Failure;
}
