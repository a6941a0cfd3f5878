#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

// The pure rules of the start-up from the host: no database, no messages.

// The CUIT digits of the command line: dashed ("20-12345678-6", anything after the 13th character ignored) or
// plain (the text itself); a single blank when the result is not all digits.
QString CuitDeComando(const QString& commandLine);

// The fiscal domicile joined from the host's domicile columns (HostReader::domicileColumns() order). An
// empty column adds nothing, but the blanks that follow it stay.
QString joinedDomicile(const QStringList& columns);

// The host's closing month as two digits; empty when the value is not a number.
QString closingMonthOf(const QVariant& mesCierreEjCom);

// A CUIT number as "##-########-#".
QString dashedCuit(double cuit);

struct Separators {
    QChar decimal;
    QChar thousands;
};
// "," decimal and "." thousands when the user's locale reads the point as a thousands separator; otherwise
// the reverse.
Separators separatorsOf(const QLocale& locale);

// The whole command line as one text, the way the host passes it: the arguments after the program's name
// joined by single blanks.
QString commandLineText(const QStringList& arguments);
