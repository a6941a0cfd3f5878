#include "cli/CheckCommand.h"

#include "cli/CliSession.h"
#include "cli/ExitStatus.h"
#include "operations/IdentifierChecks.h"
#include "operations/IdentifierLookups.h"
#include "storage/ReferenceData.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <optional>

namespace {

// The answer of one check, or the storage failure that kept it from answering.
struct Verdict {
    bool valid = false;
    QString failure;
};

// A CUIT typed plain or with the usual dashes ("20-12345678-6").
QString plainCuit(const QString& text) {
    static const QRegularExpression dashed(QStringLiteral("^(\\d{2})-(\\d{8})-(\\d)$"));
    const QRegularExpressionMatch match = dashed.match(text);
    return match.hasMatch() ? match.captured(1) + match.captured(2) + match.captured(3) : text;
}

Verdict checkCuit(CliSession& session, const QString& text) {
    return {IdentifierChecks::hostCuitCheck(session.context().CarpetaHost,
                                            session.settings().databasePassword)(plainCuit(text)),
            {}};
}

// Upper-cased as the screens and the import read a dispatch number; which check applies to the 16th
// character (a letter "A".."Z" the letter check over the first 15, anything else the digit check) is decided
// by checkDispatchCharacter.
Verdict checkDispatch(CliSession& session, const QString& text) {
    const ReferenceData reference(session.programFolder(), session.settings().databasePassword);
    const Outcome<bool> check = IdentifierChecks::checkDispatchNumber(reference, text.toUpper());
    return {check.ok() && check.value(), check.message()};
}

// Eleven digits and the check letter; the letter is read in upper case, as the import reads it.
Verdict checkTariff(CliSession&, const QString& text) {
    if (text.size() != 12)
        return {};
    return {IdentifierChecks::VerificoPosicionArancelaria(text.left(11), text.right(1).toUpper()), {}};
}

using Check = Verdict (*)(CliSession&, const QString&);

std::optional<Check> checkNamed(const QString& name) {
    if (name == QLatin1String("cuit"))
        return checkCuit;
    if (name == QLatin1String("dispatch"))
        return checkDispatch;
    if (name == QLatin1String("tariff"))
        return checkTariff;
    return std::nullopt;
}

}  // namespace

int CheckCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    const QStringList positional = arguments.positionalArguments();
    const std::optional<Check> check = positional.size() == 2 ? checkNamed(positional.at(0)) : std::nullopt;
    if (!check)
        return session.usageError(
            QStringLiteral("uso: check cuit TEXTO | check dispatch NUMERO | check tariff POSICION"));
    const Verdict verdict = (*check)(session, positional.at(1));
    if (!verdict.failure.isEmpty())
        return session.failure(verdict.failure);
    session.out() << (verdict.valid ? "valid" : "invalid") << '\n';
    return verdict.valid ? ExitStatus::Done : ExitStatus::Refused;
}
