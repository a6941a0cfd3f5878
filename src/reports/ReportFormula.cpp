/*
 * Splits a formula text at its first equals sign into a trimmed name and the value between the
 * outer single quotes, for example " Cuit = '20-1' " gives Cuit and 20-1.
 */
#include "reports/ReportFormula.h"

std::optional<ReportFormula> ReportFormula::parse(const QString& text) {
    // The first equals sign splits the text, so any later one stays in the value: a='b=c' gives
    // the value b=c. A text that begins with the sign (index 0) has no name.
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return std::nullopt;
    const QString name = text.left(equals).trimmed();
    const QString quoted = text.mid(equals + 1).trimmed();
    if (name.isEmpty() || quoted.size() < 2 || !quoted.startsWith(QLatin1Char('\'')) ||
        !quoted.endsWith(QLatin1Char('\'')))
        return std::nullopt;
    return ReportFormula{name, quoted.mid(1, quoted.size() - 2)};
}
