/*
 * Manages the application database for the main window. Cargo locks the file, opens it and
 * prepares it, and the compaction, backup, restore and closing steps work around that connection
 * and lock. The connection is owned here and lent to the shared context through BaseAplicacion,
 * which is cleared whenever the connection goes. Every path that drops the file closes the
 * connection before it releases the lock, and restore reopens the file through Cargo. Failures
 * reach the user through Messages boxes, and each step returns a bool or an outcome value for the
 * caller to act on.
 */
#include "mainwindow/MainWindowSession.h"

#include "mainwindow/MainWindowVersion.h"
#include "mainwindow/MainWindowView.h"
#include "platform/Messages.h"
#include "startup/ContextoTrabajo.h"
#include "startup/StartupRules.h"
#include "storage/AbroBase.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Backup.h"
#include "storage/Compaction.h"
#include "storage/Database.h"

#include <QDateTime>
#include <QDir>
#include <QStringList>

#include <sqlite3.h>

#include <utility>

MainWindowSession::MainWindowSession(ContextoTrabajo& context, Settings settings, Messages& messages)
    : m_context(context), m_settings(std::move(settings)), m_messages(messages) {}

// Covers a window that ends without close(): the connection and then the lock still go.
MainWindowSession::~MainWindowSession() {
    closeDatabase();
}

QString MainWindowSession::criticalText() {
    return QStringLiteral(
        "El sistema no puede abrir la base de datos. Verifique si el sistema ya está abierto u otro proceso "
        "tiene bloqueada la base de datos.");
}

QString MainWindowSession::compactQuestion() {
    return QStringList{
        QStringLiteral("Luego de compactar la base de datos el "),
        QStringLiteral("sistema se cerrará."),
        QStringLiteral("Este proceso puede demorar varios minutos, "),
        QStringLiteral("dependiendo del tamaño de su Base de Datos "),
        QStringLiteral("y las características de su equipo."),
        QStringLiteral("¿Desea Ud. compactar ahora?"),
    }
        .join(QLatin1Char('\n'));
}

bool MainWindowSession::Cargo() {
    // The lock is taken before the database is opened, so a second instance fails here with the
    // lock's sentence rather than at the database.
    const QString path = ApplicationDatabase::pathIn(m_context.CarpetaAplicacion);
    if (const Outcome<> locked = m_lock.acquire(path); !locked.ok())
        return cannotOpen(locked.failure().text, locked.failure().number);
    auto opened = AbroBase(path, m_settings.databasePassword);
    // The open's own failure number is not passed on; SQLITE_CANTOPEN is reported in its place.
    if (!opened.ok())
        return cannotOpen(opened.failure().text, SQLITE_CANTOPEN);
    m_db = std::move(opened.value());
    // Version, indexes and the emptied error table are done in order, each only when the step
    // before it succeeded, so the first failure is the one reported.
    Outcome<> ready = ApplicationDatabase::writeVersion(*m_db, MainWindowVersion::stored());
    if (ready.ok())
        ready = ApplicationDatabase::ensureIndexes(*m_db);
    if (ready.ok())
        ready = ApplicationDatabase::emptyImportErrors(*m_db);
    if (!ready.ok())
        return cannotOpen(ready.failure().text, ready.failure().number);
    // The context sees the connection only after every preparation step has succeeded.
    m_context.BaseAplicacion = m_db.get();
    return true;
}

bool MainWindowSession::cannotOpen(const QString& description, int number) {
    // Nothing of this run may stay open: the program ends after the two boxes.
    closeDatabase();
    // The first box shows the cause followed by its number, for example the lock's in-use sentence
    // with EWOULDBLOCK's value; the second box gives the general critical message.
    m_messages.show(Messages::Icon::None, QString(),
                    description + QLatin1Char(' ') + QString::number(number));
    m_messages.show(Messages::Icon::Critical, QStringLiteral("Error crítico."), criticalText());
    return false;
}

void MainWindowSession::close(MainWindowView& view) {
    // The screens are dealt with first and the database last, and the error table is emptied while
    // the connection is still open.
    view.unloadRegister();
    view.showClosingNotice();
    emptyFindings();
    closeDatabase();
}

MainWindowSession::CompactionOutcome MainWindowSession::compact(MainWindowView& view) {
    // If the error table cannot be emptied, the user has already seen why, and nothing else
    // happens.
    if (!emptyFindings())
        return CompactionOutcome::Declined;
    view.hideRegister();
    const bool yes =
        m_messages.askYesNo(QStringLiteral("Confirmación"), compactQuestion(), Messages::Icon::Question);
    if (!yes) {
        // Answering no brings the hidden register back and leaves the database open.
        view.showRegister();
        return CompactionOutcome::Declined;
    }
    view.showStatus(QStringLiteral("Compactando base de datos ..."));
    view.unloadRegister();
    // The file stays locked against other processes while it is rewritten.
    closeConnection();
    const Outcome<> compacted = Compaction::compact(m_context.CarpetaAplicacion, m_settings.databasePassword);
    // The lock is released whether or not compaction worked, so both outcomes leave no connection
    // and no lock; that is why both messages say the system will close.
    m_lock.release();
    if (!compacted.ok()) {
        m_messages.MuestroError(compacted.message() + QStringLiteral(" El sistema se cerrará."));
        return CompactionOutcome::Failed;
    }
    view.showStatus(QStringLiteral("La compactación ha finalizado ..."));
    return CompactionOutcome::Compacted;
}

namespace {

// An application of a copy as the register names it: "CUIT 20-12345678-6, expediente S01-0000123-2023,
// resolución 0012/2023, Rectificativa 1". A value of another shape is shown as stored.
QString applicationText(const QStringList& application) {
    // The first four entries are read by position, and a missing entry comes back empty from
    // value().
    const QString cuit = application.value(0);
    const QString expediente = application.value(1);
    const QString resolucion = application.value(2);
    bool numbered = false;
    // Only the trimmed number decides the label: "0" gives Original, "1" gives Rectificativa 1,
    // and "A" is shown as stored, untrimmed.
    const int secuencia = application.value(3).trimmed().toInt(&numbered);
    // Each part is reformatted only at its expected length: an 11-character CUIT goes through
    // dashedCuit, a 14-character expediente such as S0100001232023 splits 3-7-4 into
    // S01-0000123-2023, and an 8-character resolución 00122023 becomes 0012/2023.
    return QStringLiteral("CUIT %1, expediente %2, resolución %3, %4")
        .arg(
            cuit.size() == 11 ? dashedCuit(cuit.toDouble()) : cuit,
            expediente.size() == 14
                ? QStringLiteral("%1-%2-%3").arg(expediente.left(3), expediente.mid(3, 7), expediente.mid(10))
                : expediente,
            resolucion.size() == 8 ? resolucion.left(4) + QLatin1Char('/') + resolucion.mid(4) : resolucion,
            !numbered        ? application.value(3)
            : secuencia == 0 ? QStringLiteral("Original")
                             : QStringLiteral("Rectificativa %1").arg(secuencia));
}

}  // namespace

QString MainWindowSession::restoreQuestion(const QList<QStringList>& applications) {
    QStringList lines{QStringLiteral("La copia contiene estas solicitudes:")};
    for (const QStringList& application : applications)
        lines << applicationText(application);
    // An empty list still gets its own line, so the heading is never followed directly by the
    // warning.
    if (applications.isEmpty())
        lines << QStringLiteral("(ninguna solicitud)");
    // The empty string becomes a blank line between the list and the warning.
    lines << QString()
          << QStringLiteral(
                 "Los datos actuales se reemplazarán por los de la copia; la base de datos actual se "
                 "guardará a su lado.")
          << QStringLiteral("¿Desea Ud. restaurar la copia ahora?");
    return lines.join(QLatin1Char('\n'));
}

bool MainWindowSession::backUp(const QString& folder) {
    // The backup is given the folder and the password, not the open connection, and returns the
    // written file's path for the message.
    const Outcome<QString> written = Backup::write(m_context.CarpetaAplicacion, m_settings.databasePassword,
                                                   folder, QDateTime::currentDateTime());
    if (!written.ok()) {
        m_messages.MuestroError(
            QStringLiteral("No se pudo hacer la copia de seguridad. %1").arg(written.message()));
        return false;
    }
    m_messages.MuestroInformacion(
        QStringLiteral("La copia de seguridad quedó en %1.").arg(QDir::toNativeSeparators(written.value())));
    return true;
}

MainWindowSession::RestoreOutcome MainWindowSession::restore(MainWindowView& view, const QString& file) {
    // The copy is checked before anything is asked or closed, so a copy that fails the check
    // leaves the session as it was.
    const Outcome<Backup::Contents> contents =
        Backup::check(file, m_settings.databasePassword, MainWindowVersion::stored());
    if (!contents.ok()) {
        m_messages.MuestroError(QStringLiteral("No se puede restaurar la copia. %1").arg(contents.message()));
        return RestoreOutcome::Declined;
    }
    if (!m_messages.askYesNo(QStringLiteral("Confirmación"), restoreQuestion(contents.value().applications),
                             Messages::Icon::Question))
        return RestoreOutcome::Declined;
    view.unloadRegister();
    // The copy replaces the file: this run's connection and lock go first, and come back on the new file.
    closeDatabase();
    // The restore is built and run only after the connection and the lock are gone; keptPath is
    // read from it afterwards for the message.
    Backup::Restore restore(m_context.CarpetaAplicacion, m_settings.databasePassword, file,
                            MainWindowVersion::stored());
    const Outcome<> restored = restore.run(QDateTime::currentDateTime());
    // The active application fields are cleared whether or not the restore worked, and before the
    // file is reopened.
    forgetActiveApplication();
    // Reopening comes before the result is reported. If the file cannot be loaded, Cargo has
    // already shown its boxes and the run must end; otherwise a failed restore still leaves a
    // working session, and the message tells the user the database was not changed.
    if (!Cargo())
        return RestoreOutcome::MustEnd;
    if (!restored.ok()) {
        m_messages.MuestroError(QStringLiteral("No se pudo restaurar la copia. %1 La base de datos quedó sin "
                                               "cambios.")
                                    .arg(restored.message()));
        return RestoreOutcome::NotRestored;
    }
    m_messages.MuestroInformacion(
        QStringLiteral("La copia fue restaurada. La base de datos anterior quedó en %1.")
            .arg(QDir::toNativeSeparators(restore.keptPath())));
    return RestoreOutcome::Restored;
}

void MainWindowSession::forgetActiveApplication() {
    // All nine active-application fields of the context are cleared to empty text.
    for (QString* field :
         {&m_context.NroExpedienteActivo, &m_context.RgMEPActivo, &m_context.SecuenciaActiva,
          &m_context.FechaPresentacionActiva, &m_context.TipoInversionActivo, &m_context.NroVerificadorActivo,
          &m_context.NroPresentacion, &m_context.CondicionActiva, &m_context.ArchivoPresentacion})
        field->clear();
}

bool MainWindowSession::emptyFindings() {
    // With no open connection there is nothing to empty, and that counts as success.
    if (!m_db)
        return true;
    const Outcome<> emptied = ApplicationDatabase::emptyImportErrors(*m_db);
    if (emptied.ok())
        return true;
    m_messages.MuestroError(
        QStringLiteral("No se pudo vaciar la tabla de errores de importación Tbl_Errores: %1 (%2).")
            .arg(emptied.failure().text)
            .arg(emptied.failure().number));
    return false;
}

void MainWindowSession::closeConnection() {
    // The shared pointer is cleared only if it still points at this connection, so a pointer set
    // elsewhere is left alone.
    if (m_context.BaseAplicacion == m_db.get())
        m_context.BaseAplicacion = nullptr;
    m_db.reset();
}

void MainWindowSession::closeDatabase() {
    // The connection closes before the lock is released, which keeps to release's rule that the
    // connection must go first.
    closeConnection();
    m_lock.release();
}
