#pragma once

#include "cli/CliApplication.h"
#include "cli/CommandRegistry.h"
#include "storage/ApplicationDatabase.h"
#include "storage/HostWriter.h"
#include "support/TempProgramFolder.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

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

// What the batch tool's tests start from: the taxpayer in the host and its application database.
inline ::testing::AssertionResult taxpayerWithDatabase(const TempProgramFolder& folder, const QString& cuit) {
    HostWriter::Taxpayer taxpayer;
    taxpayer.cuit = cuit;
    taxpayer.name = QStringLiteral("PETROLERA DEL NORTE SA");
    const Outcome<> added = HostWriter(folder.hostFolder(), folder.settings()).addTaxpayer(taxpayer);
    if (!added.ok())
        return ::testing::AssertionFailure() << added.message().toStdString();
    const Outcome<> created =
        ApplicationDatabase::ensureCreated(folder.path(), folder.settings().databasePassword);
    if (!created.ok())
        return ::testing::AssertionFailure() << created.message().toStdString();
    return ::testing::AssertionSuccess();
}
