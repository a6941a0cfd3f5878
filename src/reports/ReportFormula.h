#pragma once

#include <QString>

#include <optional>

// One formula handed to a report: a text of the form name='value'. Blanks around the name and around the
// equals sign do not count; the value is what lies between the first and the last single quote.
struct ReportFormula {
    QString name;
    QString value;

    // nullopt when the text has no name, no equals sign, or a value not enclosed in single quotes.
    static std::optional<ReportFormula> parse(const QString& text);
};
