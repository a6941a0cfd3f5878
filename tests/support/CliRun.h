#pragma once

#include "cli/CliApplication.h"
#include "cli/CommandRegistry.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// What one in-process run of the batch tool printed, and its exit status.
struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

// Runs the batch tool in-process with the arguments that follow its name.
inline CliRun runCli(const QStringList& arguments, const QString& defaultProgramFolder,
                     const CommandRegistry& registry = CommandRegistry::standard()) {
    CliRun run;
    {
        QTextStream out(&run.out);
        QTextStream err(&run.err);
        CliApplication app(registry, out, err);
        run.status = app.run(QStringList{QStringLiteral("ley48217g-cli")} + arguments, defaultProgramFolder);
    }  // the streams flush into the texts as they close
    return run;
}
