/*
 * Gives each command its session. The constructor loads the folder's settings and resets the
 * shared working context. applicationDatabase opens the database once and publishes it in that
 * context. application turns an APP argument into a key and can make it the selected one through
 * RegisterService. Errors are printed to the error stream, and the matching exit status is
 * returned.
 */
#include "cli/CliSession.h"

#include "application/ApplicationKeyText.h"
#include "application/RegisterService.h"
#include "cli/CliOutput.h"
#include "cli/ExitStatus.h"
#include "storage/AbroBase.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Database.h"

#include <QDir>
#include <QTextStream>

CliSession::CliSession(QTextStream& out, QTextStream& err, const QString& programFolder)
    : m_out(out),
      m_err(err),
      m_programFolder(programFolder),
      m_settings(Settings::load(programFolder)),
      m_messages(err),
      m_context(ContextoTrabajo::instance()) {
    // m_context refers to the process-wide instance, so this assignment clears whatever an earlier
    // session left in it.
    m_context = ContextoTrabajo();
    m_messages.setHelpDesk(m_settings.helpDeskEmail, m_settings.helpDeskTelephone);
}

CliSession::~CliSession() {
    // The pointer is cleared before m_database destroys the database, so the context keeps no
    // pointer to it; a pointer set by anyone else is left alone.
    if (m_context.BaseAplicacion == m_database.get())
        m_context.BaseAplicacion = nullptr;
}

Database* CliSession::applicationDatabase() {
    if (m_database)
        return m_database.get();
    auto opened = AbroBase(ApplicationDatabase::pathIn(m_programFolder), m_settings.databasePassword);
    // A failed open passes its message on, so one check of indexed covers both steps.
    const Outcome<> indexed =
        opened.ok() ? ApplicationDatabase::ensureIndexes(*opened.value()) : opened.passOn<Done>();
    if (indexed.ok())
        m_database = std::move(opened.value());
    else
        failure(indexed.message());
    // On failure m_database stays empty, the context gets nullptr, and a later call tries to open
    // again.
    m_context.BaseAplicacion = m_database.get();
    return m_database.get();
}

CliSession::NamedApplication CliSession::application(const QString& argument, Use use) {
    NamedApplication named;
    const std::optional<ApplicationKeyText> text = ApplicationKeyText::parse(argument);
    if (!text) {
        named.status = usageError(ApplicationKeyText::notAKey(argument));
        return named;
    }
    if (!applicationDatabase()) {
        named.status = ExitStatus::Failure;
        return named;
    }
    // The taxpayer part of the key comes from the context, which holds the --cuit taxpayer.
    named.key = ApplicationKey{m_context.CuitInformante, text->NroExpediente, text->RgMEP};
    if (use == Use::Select) {
        m_context.CarpetaAplicacion = QDir(m_programFolder).absolutePath() + QLatin1Char('/');
        RegisterService applications(m_context, m_messages);
        const Outcome<std::optional<RegisterRow>> row = applications.find(named.key);
        if (!row.ok()) {
            named.status = failure(row.message());
            return named;
        }
        // A missing row and a refused selection both end as Refused, with the same message.
        if (!row.value() || !applications.select(*row.value())) {
            named.status =
                refused(QStringLiteral("El contribuyente no tiene la solicitud %1.").arg(text->display()));
            return named;
        }
    }
    named.text = text;
    return named;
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
