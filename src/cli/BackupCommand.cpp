/*
 * Runs the backup and restore commands through the Backup storage code, both with the database
 * password from the session settings. Backup writes a copy to the --to folder and prints the
 * copy's path. Restore without --yes only checks the file and prints its applications. With --yes
 * it first prepares the restore and then completes it, and a refused preparation stops the run
 * before anything is replaced.
 */
#include "cli/BackupCommand.h"

#include "cli/CliSession.h"
#include "cli/ExitStatus.h"
#include "mainwindow/MainWindowVersion.h"
#include "storage/Backup.h"

#include <QCommandLineParser>
#include <QDateTime>

void BackupCommand::addOptions(QCommandLineParser& parser) const {
    parser.addOption({QStringLiteral("to"), QString(), QStringLiteral("FOLDER")});
}

int BackupCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    // --to is required, and no positional arguments are allowed.
    if (!arguments.positionalArguments().isEmpty() || !arguments.isSet(QStringLiteral("to")))
        return session.usageError(QStringLiteral("uso: backup --to FOLDER"));
    const Outcome<QString> written =
        Backup::write(session.programFolder(), session.settings().databasePassword,
                      arguments.value(QStringLiteral("to")), QDateTime::currentDateTime());
    if (!written.ok())
        return session.failure(written.message());
    session.printLine({written.value()});
    return ExitStatus::Done;
}

void RestoreCommand::addOptions(QCommandLineParser& parser) const {
    parser.addOption({QStringLiteral("yes"), QString()});
}

int RestoreCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    const QStringList positional = arguments.positionalArguments();
    if (positional.size() != 1)
        return session.usageError(QStringLiteral("uso: restore FILE [--yes]"));
    const QString password = session.settings().databasePassword;
    // Without --yes nothing is changed: the file is checked against the stored version and its
    // applications are printed, one line each.
    if (!arguments.isSet(QStringLiteral("yes"))) {
        const Outcome<Backup::Contents> contents =
            Backup::check(positional.first(), password, MainWindowVersion::stored());
        if (!contents.ok())
            return session.refused(contents.message());
        for (const QStringList& application : contents->applications)
            session.printLine(application);
        return ExitStatus::Done;
    }
    Backup::Restore restore(session.programFolder(), password, positional.first(),
                            MainWindowVersion::stored());
    const Outcome<> prepared = restore.prepare();
    // A preparation that does not pass is reported as refused; a failure in complete is reported
    // as a failure.
    if (!prepared.ok())
        return session.refused(prepared.message());
    const Outcome<> restored = restore.complete(QDateTime::currentDateTime());
    if (!restored.ok())
        return session.failure(restored.message());
    return ExitStatus::Done;
}
