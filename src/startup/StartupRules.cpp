/*
 * Pure start-up helpers: they read the CUIT from the command line, join the domicile columns,
 * format the closing month and a dashed CUIT, choose separators from the locale, and join the
 * arguments into one command line.
 */
#include "startup/StartupRules.h"

#include <QVariant>

#include <algorithm>

namespace {

// Empty text is not all digits, so an empty command line gives the blank result.
bool allDigits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

}  // namespace

QString CuitDeComando(const QString& commandLine) {
    QString cuit = commandLine;
    // A dashed command line has hyphens at positions 2 and 11: "20-12345678-6" becomes "20" +
    // "12345678" + "6" = "20123456786". Anything else is checked as it stands.
    const bool dashed = commandLine.size() >= 12 && commandLine.at(2) == QLatin1Char('-') &&
                        commandLine.at(11) == QLatin1Char('-');
    if (dashed)
        cuit = commandLine.mid(0, 2) + commandLine.mid(3, 8) + commandLine.mid(12, 1);
    return allDigits(cuit) ? cuit : QStringLiteral(" ");
}

QString joinedDomicile(const QStringList& columns) {
    // Blanks after each column: one between columns, two after the locality (the tenth), none at the end.
    static const int blanksAfter[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 0};
    QString joined;
    for (int i = 0; i < 12; ++i) {
        if (i < columns.size())
            joined += columns.at(i);
        joined += QString(blanksAfter[i], QLatin1Char(' '));
    }
    return joined;
}

QString closingMonthOf(const QVariant& mesCierreEjCom) {
    bool numeric = false;
    // A null value or non-numeric text gives empty; " 3" gives "03".
    const int month = mesCierreEjCom.toString().trimmed().toInt(&numeric);
    if (mesCierreEjCom.isNull() || !numeric)
        return QString();
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

QString dashedCuit(double cuit) {
    // Padded to eleven digits: 20123456786 gives "20-12345678-6", and 123 gives "00-00000001-23".
    const QString digits = QStringLiteral("%1").arg(qint64(cuit), 11, 10, QLatin1Char('0'));
    return digits.left(2) + QLatin1Char('-') + digits.mid(2, 8) + QLatin1Char('-') + digits.mid(10);
}

Separators separatorsOf(const QLocale& locale) {
    // Only a comma decimal point switches the pair; every other locale gets the point and the
    // comma.
    if (locale.decimalPoint() == QStringLiteral(","))
        return {QLatin1Char(','), QLatin1Char('.')};
    return {QLatin1Char('.'), QLatin1Char(',')};
}

QString commandLineText(const QStringList& arguments) {
    // The first argument, the program's name, is dropped; no arguments give an empty text.
    return arguments.mid(1).join(QLatin1Char(' '));
}
