/*
 * Writes the empty import workbook for one kind. The kind code goes through ImportKindRules, and
 * the path is trimmed before it is used. Any positional argument, a code the rules reject, or a
 * blank path ends in the usage text. A failed write ends with the writer's message.
 */
#include "cli/TemplateCommand.h"

#include "cli/CliSession.h"
#include "cli/ExitStatus.h"
#include "import/ImportTemplate.h"

#include <QCommandLineParser>

#include <optional>

void TemplateCommand::addOptions(QCommandLineParser& parser) const {
    parser.addOption({QStringLiteral("kind"), QString(), QStringLiteral("K")});
    parser.addOption({QStringLiteral("xlsx"), QString(), QStringLiteral("FILE")});
}

int TemplateCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    const std::optional<ImportKind> kind = ImportKindRules::fromCode(arguments.value(QStringLiteral("kind")));
    const QString path = arguments.value(QStringLiteral("xlsx")).trimmed();
    // The path was trimmed first, so a path of only spaces counts as missing here.
    if (!arguments.positionalArguments().isEmpty() || !kind || path.isEmpty())
        return session.usageError(QStringLiteral("uso: template --kind K --xlsx FILE (K es 7, 71 o 72)"));
    const Outcome<> written = ImportTemplate::write(*kind, path);
    if (!written.ok())
        return session.failure(written.message());
    return ExitStatus::Done;
}
