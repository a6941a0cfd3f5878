#include "cli/BackupCommand.h"

#include "cli/CliSession.h"
#include "cli/ExitStatus.h"
#include "shell/MainWindowVersion.h"
#include "storage/Backup.h"

#include <QCommandLineParser>
#include <QDateTime>

void BackupCommand::addOptions(QCommandLineParser& parser) const {
    parser.addOption({QStringLiteral("to"), QString(), QStringLiteral("FOLDER")});
}

int BackupCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    if (!arguments.positionalArguments().isEmpty() || !arguments.isSet(QStringLiteral("to")))
        return session.usageError(QStringLiteral("uso: backup --to FOLDER"));
    QString error;
    const std::optional<QString> written =
        Backup::write(session.programFolder(), session.settings().databasePassword,
                      arguments.value(QStringLiteral("to")), QDateTime::currentDateTime(), &error);
    if (!written)
        return session.failure(error);
    session.printLine({*written});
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
    if (!arguments.isSet(QStringLiteral("yes"))) {
        QString error;
        const std::optional<Backup::Contents> contents =
            Backup::check(positional.first(), password, MainWindowVersion::stored(), &error);
        if (!contents)
            return session.refused(error);
        for (const QStringList& application : contents->applications)
            session.printLine(application);
        return ExitStatus::Done;
    }
    Backup::Restore restore(session.programFolder(), password, positional.first(),
                            MainWindowVersion::stored());
    if (!restore.prepare())
        return session.refused(restore.error());
    if (!restore.stage() || !restore.keepCurrent(QDateTime::currentDateTime()) || !restore.putInPlace())
        return session.failure(restore.error());
    return ExitStatus::Done;
}
