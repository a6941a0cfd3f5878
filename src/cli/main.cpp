#include "cli/CliApplication.h"
#include "cli/CommandRegistry.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    CliApplication tool(CommandRegistry::standard(), out, err);
    return tool.run(app.arguments(), QCoreApplication::applicationDirPath());
}
