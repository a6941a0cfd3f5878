#pragma once

#include <QString>

// Our stand-in for the tax agency's verification component. The number is a fixed function of the four texts
// the filing writer passes, so the same filing asked at the same second gets the same number on any machine:
//
//   h = 64-bit FNV-1a over the UTF-8 bytes of  cuit, 0x1F, clave, 0x1F, importe, 0x1F, hora
//   number = h mod 999999 + 1            (1 to 999999: never 0, which the register reads as "not generated")
//
// and it is returned as six digits, zero-padded ("004711").
namespace VerificationNumber {
QString GeneroVerificador(const QString& cuit, const QString& clave, const QString& importe,
                          const QString& hora);
}  // namespace VerificationNumber
