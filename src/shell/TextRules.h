#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

struct ContextoTrabajo;

// Text procedures shared by every screen and writer. A null QString stands for a missing value where the
// rules tell missing and empty apart.

// Removes leading and trailing blanks (spaces only; tabs and line breaks stay).
QString trimBlanks(const QString& text);

// The text padded on the right with blanks to the width, or its first width characters.
QString AjustoTexto(const QString& texto, int ancho);

// Fills the text to the width with the fill character: on the left when the side flag is neither missing,
// empty nor "0", on the right otherwise. A missing or empty text gives width blanks; a longer text is cut.
QString RellenoCampo(const QString& texto, int ancho, QChar relleno, const QString& lado);

// Folds an accented letter to its plain letter; any other character becomes one blank.
QChar ReemplazoCaracter(QChar caracter);

// Keeps A-Z, a-z and 0-9 and folds every other character through ReemplazoCaracter. Missing gives " ".
QString LimpioTexto(const QString& texto);

// "dd/mm/yyyy" to "ddmmyyyy"; a blank text gives ""; any other shape is returned unchanged.
QString FechaSinBarras(const QString& fecha);

// "dd/mm/yyyy" (with slashes) or "ddmmyyyy" (without) to "yyyymmdd"; missing or blank gives "00000000".
QString FechaInvertida(const QString& fecha, bool conBarras);

// True when the text has at least one character and all of them are 0 to 9.
bool SoloDigitos(const QString& texto);

// True when the value is missing (null) or its text is empty after trimming blanks.
bool CampoVacio(const QVariant& valor);

// The index of the first entry whose first n characters, trimmed, equal the code, trimmed; -1 when none.
int indexOfCode(const QStringList& entradas, const QString& codigo, int n);

// The characters 0 to 9 of the text, in order.
QString digitsOf(const QString& text);

// The digits grouped by threes from the right: "1234567" with "." gives "1.234.567".
QString groupThousands(const QString& digits, const QString& separator);

// The text of the main window's first status panel: the wait text for mode 1, otherwise the informant line.
QString statusText(int mode, const ContextoTrabajo& context);
