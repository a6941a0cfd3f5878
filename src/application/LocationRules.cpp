/*
 * Checks the values of a project location before they are stored: the required fields must not be
 * blank, and the postal code must fit the letter of the chosen province, looked up in the
 * reference data. ValidoDato picks the check by TipoDato. The postal code goes through
 * validoCodigoPostal, which turns each refusal into a message, and ValidoCodigoPostal, which
 * decides between the four-digit and the eight-character form.
 */
#include "application/LocationRules.h"

#include "shell/TextRules.h"
#include "storage/ReferenceData.h"

#include <QLocale>

#include <algorithm>

namespace {

const QLatin1Char kLetraCapital('C');

// The number range a four-digit postal code must fall in for the letter.
bool enRango(int numero, QChar letra) {
    // Letter C takes only 1000 to 1599, and any other letter takes 1600 and up with no upper
    // bound. So 1425 passes for C, 1425 fails for B, and 1700 fails for C.
    if (letra.toUpper() == kLetraCapital)
        return numero >= 1000 && numero <= 1599;
    return numero >= 1600;
}

bool esDigito(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool formaCuatroDigitos(const QString& codigo, const QString& letra) {
    if (codigo.size() != 4)
        return false;
    // The caller has already checked that all four are digits. An empty letter becomes a blank, so
    // a province with no letter needs 1600 or more.
    return enRango(codigo.toInt(), letra.isEmpty() ? QLatin1Char(' ') : letra.at(0));
}

bool formaOchoCaracteres(const QString& codigo, const QString& letra) {
    if (codigo.size() != 8)
        return false;
    const QChar primera = codigo.at(0).toUpper();
    // With no province letter the eight-character form never passes. The letter is compared
    // case-blind, so "c1425abc" matches C.
    if (letra.isEmpty() || primera != letra.at(0).toUpper())
        return false;
    const QString numero = codigo.mid(1, 4);
    if (!std::all_of(numero.begin(), numero.end(), esDigito))
        return false;
    // For example, "C1425ABC" with letter C: the first character is C, the digits 1425 are in C's
    // range and "ABC" is all letters, so the result is true.
    return enRango(numero.toInt(), primera) && SoloLetras(codigo.right(3));
}

bool vacio(const QString& valor) {
    return valor.trimmed().isEmpty();
}

DatoValidado falla(const QString& mensaje) {
    return {false, mensaje};
}

// Names what the province's postal codes look like, so that the user can mend the code.
QString codigoPostalErroneo(const QString& letra) {
    const QString erroneo = QStringLiteral("El Código Postal es erróneo: en esta provincia ");
    const QChar inicial = letra.isEmpty() ? QLatin1Char(' ') : letra.at(0).toUpper();
    // A blank initial means the province has no letter, so only the four-digit form is described.
    if (inicial == QLatin1Char(' '))
        return erroneo + QStringLiteral("son 4 dígitos desde 1600.");
    const bool capital = inicial == kLetraCapital;
    return erroneo +
           QStringLiteral(
               "comienza con la letra %1, seguida de 4 dígitos %2 y 3 letras (por ejemplo %3), o "
               "son solo los 4 dígitos.")
               .arg(inicial)
               .arg(capital ? QStringLiteral("entre 1000 y 1599") : QStringLiteral("desde 1600"))
               .arg(QString(inicial) + (capital ? QStringLiteral("1425ABC") : QStringLiteral("1900ABC")));
}

DatoValidado validoCodigoPostal(const QString& valor, const QString& provincia,
                                const ReferenceData& referencias) {
    if (trimBlanks(valor).isEmpty())
        return falla(QStringLiteral("Debe ingresar el Código Postal"));
    // A failed lookup and an unknown province give different messages; only the lookup failure
    // carries its number.
    const Outcome<ReferenceData::Province> buscada = referencias.LetraProvincia(provincia);
    if (!buscada.ok())
        return falla(buscada.failure().text + QStringLiteral(" (") + formatoMiles(buscada.failure().number) +
                     QLatin1Char(')'));
    if (!buscada->found)
        return falla(QStringLiteral("Provincia inexiste"));
    if (!ValidoCodigoPostal(buscada->letra, valor))
        return falla(codigoPostalErroneo(buscada->letra));
    return {};
}

}  // namespace

QString mensajeCampoFaltante(const QString& campo) {
    return QStringLiteral("El campo ") + campo + QStringLiteral(" debe ser informado");
}

QString formatoMiles(qint64 numero) {
    // Zero gives an empty text, which leaves empty parentheses in the lookup message; other
    // numbers get comma grouping, e.g. 12345 as "12,345".
    if (numero == 0)
        return QString();
    QLocale locale(QLocale::English);
    return locale.toString(numero);
}

DatoValidado ValidoDato(TipoDato tipo, const QString& valor, const QString& provincia,
                        const ReferenceData& referencias) {
    auto requerido = [&](const QString& campo) {
        return vacio(valor) ? falla(mensajeCampoFaltante(campo)) : DatoValidado{};
    };
    switch (tipo) {
        case TipoDato::Calle:
            return requerido(QStringLiteral("Calle"));
        case TipoDato::NroPuerta:
            return requerido(QStringLiteral("Nº de Puerta"));
        case TipoDato::Provincia:
            // The province is a code picked from a list, so it is only tested for emptiness, not
            // trimmed like the typed fields.
            return valor.isEmpty() ? falla(mensajeCampoFaltante(QStringLiteral("Provincia")))
                                   : DatoValidado{};
        case TipoDato::CodigoPostal:
            // Needs the province to know which letter the code must follow.
            return validoCodigoPostal(valor, provincia, referencias);
        case TipoDato::Localidad:
            return requerido(QStringLiteral("Localidad"));
        case TipoDato::Telefono:
            return requerido(QStringLiteral("Teléfono"));
        case TipoDato::Descripcion:
            return requerido(QStringLiteral("Descripción del Proyecto"));
    }
    return {};
}

bool ValidoCodigoPostal(const QString& letra, const QString& codigoPostal) {
    const QString codigo = trimBlanks(codigoPostal);
    if (codigo.isEmpty())
        return false;
    // A code of only digits must take the four-digit form; anything else, including letters mixed
    // with digits, must be the eight-character one.
    if (SoloDigitos(codigo))
        return formaCuatroDigitos(codigo, letra);
    return formaOchoCaracteres(codigo, letra);
}

bool SoloLetras(const QString& texto) {
    if (texto.isEmpty())
        return false;
    return std::all_of(texto.begin(), texto.end(), [](QChar c) {
        const QChar u = c.toUpper();
        // Compares the upper-cased character, so lower-case letters and ñ pass as well; an empty
        // text is refused earlier.
        return (u >= QLatin1Char('A') && u <= QLatin1Char('Z')) || u == QChar(0x00D1);
    });
}
