#pragma once

#include <QString>

#include <optional>

// How the three kinds read the fields cut from a record.
namespace ImportFields {

// A numeric field is not empty and holds only the digits 0 to 9; its value is those digits as a whole
// number. Nothing for any other text (a blank, a sign, a point or a comma).
std::optional<double> numero(const QString& campo);

// FechaValida: characters 1-2 the day, 3-4 the month, 5-8 the year. The month text gives the last day ("02"
// gives "29" in a year divisible by 4); any other month text is invalid; a day text above the last day,
// compared as text, is invalid; otherwise the year decides: 1980 to 2030. A day "00" passes.
bool FechaValida(const QString& texto);

// A ddmmyyyy date as the whole number yyyymmdd (FechaInvertida), for comparing dates.
qint64 fechaComparable(const QString& ddmmyyyy);
// An yyyymmdd text as a whole number; 0 when it is not one.
qint64 fechaInvertidaComparable(const QString& yyyymmdd);

// The earliest date a record may carry, as yyyymmdd.
inline constexpr qint64 FechaMinima = 19900101;

// LimpioTexto, without its work for a text that holds only letters, digits and blanks (which it keeps).
QString limpio(const QString& texto);

// True when the text is empty after removing blanks.
bool enBlanco(const QString& texto);

// A CUIT number as "00-00000000-0" (the digits, filled with zeros to eleven).
QString cuitConGuiones(double cuit);

}  // namespace ImportFields
