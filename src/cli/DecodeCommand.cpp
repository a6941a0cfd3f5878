/*
 * Reads the single FILE argument whole, passes its bytes to FilingCodec::decodeFile and prints
 * each returned record on its own line. Any other argument count is a usage error, and a file that
 * cannot be opened is a failure.
 */
#include "cli/DecodeCommand.h"

#include "cli/CliSession.h"
#include "cli/ExitStatus.h"
#include "filing/FilingCodec.h"

#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>

int DecodeCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    const QStringList positional = arguments.positionalArguments();
    if (positional.size() != 1)
        return session.usageError(QStringLiteral("uso: decode FILE"));
    QFile file(positional.first());
    if (!file.open(QIODevice::ReadOnly))
        return session.failure(
            QStringLiteral("No se puede leer el archivo %1: %2").arg(positional.first(), file.errorString()));
    for (const QString& record : FilingCodec::decodeFile(file.readAll()))
        session.out() << record << '\n';
    return ExitStatus::Done;
}
