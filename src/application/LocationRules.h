#pragma once

#include <QString>

class ReferenceData;

// The field rules of the project location.

// The kinds of ValidoDato, one per checked field.
enum class TipoDato {
    Calle = 1,
    NroPuerta = 2,
    Provincia = 3,
    CodigoPostal = 4,
    Localidad = 5,
    Telefono = 6,
    Descripcion = 7,
};

struct DatoValidado {
    bool ok = true;
    QString message;  // the first rule that failed
};

// Checks one field by its kind. The postal code (kind 4) is checked against the letter of the province code,
// looked up in the reference data; a failed look-up counts as a wrong field and says why.
DatoValidado ValidoDato(TipoDato tipo, const QString& valor, const QString& provincia,
                        const ReferenceData& referencias);

// The postal code, blanks around removed, in the four-digit form or in the eight-character form (letter of
// the province, four digits, three letters), its number in the range of the letter ("C": 1000 to 1599,
// any other letter or a blank: 1600 or more).
bool ValidoCodigoPostal(const QString& letra, const QString& codigoPostal);

// True when the text is not empty and each character, upper-cased, is A to Z or Ñ.
bool SoloLetras(const QString& texto);

// "El campo " + name + " debe ser informado".
QString mensajeCampoFaltante(const QString& campo);

// A number as "#,###" writes it: thousands grouped with commas, nothing for zero.
QString formatoMiles(qint64 numero);
