#pragma once

#include <QString>

#include <functional>

// The identifier checks of an operation: yes/no answers on the issuer's CUIT, the import-dispatch number and
// the tariff position. None of them shows a message; a malformed identifier (short, letters where digits
// belong, characters outside the program's code page) is simply wrong.
namespace IdentifierChecks {

// Answers whether the host lists the CUIT number among those accepted although their check digit fails (the
// host's `CUITS` by `Nro` or its foreign-country CUITs `CUITEXTR` by `cuitExt`).
using CuitExceptionLookup = std::function<bool(qint64 cuitNumber)>;

// An 11-digit CUIT whose weighted sum (5,4,3,2,7,6,5,4,3,2,1) is a multiple of 11, or one the host lists as
// an exception. Without a lookup (no host system database) the modulus test alone decides. The lookup is
// asked only when the modulus test fails.
bool VerificoCuit(const QString& cuit, const CuitExceptionLookup& exceptions = {});

// A country CUIT (CUIT de País): the text begins with "5".
bool EsCuitPais(const QString& cuit);

// The check letter of a dispatch number from its first 15 characters as stored (year first).
bool VerificoLetraDespacho(const QString& first15, const QString& letter);

// The check digit of a dispatch number from 11 digits: customs office (3), year (2), registration number (6).
bool VerificoDigitoDespacho(const QString& digits11, const QString& checkCharacter);

// The check character of a whole 16-character dispatch number: a letter "A".."Z" is checked by
// VerificoLetraDespacho, anything else by VerificoDigitoDespacho.
bool checkDispatchCharacter(const QString& number16);

// The check letter of a tariff position from its first 11 digits.
bool VerificoPosicionArancelaria(const QString& first11, const QString& letter);

}  // namespace IdentifierChecks
