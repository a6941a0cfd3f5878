#pragma once

#include "storage/ApplicationKey.h"

#include <QString>

// How the register writes an application's key from the typed blocks.
namespace RegisterKey {

// A non-empty number text left-filled with zeros to the width ("12" -> "0012"); longer or empty texts stay.
QString formatted(const QString& number, int width);

// Resolution number and year, each formatted "0000": "0012" + "2020".
QString rgMEP(const QString& numero, const QString& anio);

// First block, second block formatted "0000000", year block as typed: "S01" + "0000123" + "2020".
QString nroExpediente(const QString& primero, const QString& segundo, const QString& anio);

// The CUIT as a plain number of 11 digits.
QString cuitText(double cuit);

// "CUIT = 20123456786 and NroExpediente = 'S0100001232020' and RgMEP = '00122020'": the condition text
// that the working context carries. Queries never paste it; they bind ApplicationKey's values.
QString CondicionActiva(double cuit, const QString& nroExpediente, const QString& rgMEP);

}  // namespace RegisterKey
