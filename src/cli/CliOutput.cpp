/*
 * Turns stored values into text for the tool's tab-separated lines: number writes reals in the C
 * locale, field picks a form by the value's type, and line joins fields with tabs.
 */
#include "cli/CliOutput.h"

#include <QLocale>

QString CliOutput::number(double value) {
    if (value == 0)
        return QStringLiteral("0");  // also for -0
    // Example: 2.50 prints as 2.5, and 0.1 prints as 0.1.
    return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
}

QString CliOutput::field(const QVariant& value) {
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return QString::number(value.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return number(value.toDouble());
        default:
            break;
    }
    QString text = value.toString();
    // Blanking tabs and line breaks keeps one value in one column and one record on one line.
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

QString CliOutput::line(const QStringList& fields) {
    return fields.join(QLatin1Char('\t'));
}
