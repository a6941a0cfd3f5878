/*
 * Shared text rules for fixed-width records and screens: trimming, padding, accent folding, date
 * reshaping, digit checks and list look-ups. Folding reads a 256-entry table built on first use
 * from kSustituciones. LimpioTexto builds its own table on top of that one and keeps the ASCII
 * letters and digits. Apart from these lazily built static tables, the functions keep no state.
 */
#include "shell/TextRules.h"

#include "startup/ContextoTrabajo.h"
#include "startup/StartupRules.h"

#include <algorithm>
#include <array>

namespace {

// A group of accented input characters and the plain letter that each of them folds to.
struct Sustitucion {
    const char16_t* entradas;
    char16_t salida;
};

// Code 165 (U+00A5) and 164 (U+00A4) are the eñes of the DOS code page read as Windows text.
constexpr Sustitucion kSustituciones[] = {
    {u"ÁÄÀ", u'A'}, {u"ÉËÈ", u'E'}, {u"ÍÏÌ", u'I'}, {u"ÓÖÒ", u'O'}, {u"ÚÜÙ", u'U'},     {u"áäà", u'a'},
    {u"éëè", u'e'}, {u"íïì", u'i'}, {u"óöò", u'o'}, {u"úüù", u'u'}, {u"Ñ\u00A5", u'N'}, {u"ñ\u00A4", u'n'},
};

// The substitute of every character below U+0100, from the table above; every other character becomes a
// blank. Texts are folded a character at a time, a million of them in a large import, so the table is read
// once.
const std::array<char16_t, 256>& sustitutos() {
    // A static local, initialised once. Each code starts as a blank and takes the output of the
    // first group that lists it.
    static const std::array<char16_t, 256> tabla = [] {
        std::array<char16_t, 256> t{};
        for (std::size_t u = 0; u < t.size(); ++u) {
            t[u] = u' ';
            for (const Sustitucion& s : kSustituciones) {
                if (QStringView(s.entradas).contains(QChar(char16_t(u)))) {
                    t[u] = s.salida;
                    break;
                }
            }
        }
        return t;
    }();
    return tabla;
}

// ASCII only: accented letters fail here and are folded by the table instead.
bool esLetraODigitoAscii(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

}  // namespace

QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QString AjustoTexto(const QString& texto, int ancho) {
    // A negative width counts as 0 and gives an empty text; AjustoTexto("AB", 4) gives "AB" and
    // two blanks.
    const int width = std::max(0, ancho);
    if (texto.size() >= width)
        return texto.left(width);
    return texto + QString(width - texto.size(), QLatin1Char(' '));
}

QString RellenoCampo(const QString& texto, int ancho, QChar relleno, const QString& lado) {
    const int width = std::max(0, ancho);
    if (texto.isEmpty())
        return QString(width, QLatin1Char(' '));
    if (texto.size() > width)
        return texto.left(width);
    const QString fill(width - texto.size(), relleno);
    // Any side flag other than "" or "0" pads on the left: RellenoCampo("42", 5, '0', "1") gives
    // "00042".
    const bool izquierda = !lado.isEmpty() && lado != QLatin1String("0");
    return izquierda ? fill + texto : texto + fill;
}

QChar ReemplazoCaracter(QChar caracter) {
    const char16_t u = caracter.unicode();
    return QChar(u < 256 ? sustitutos()[u] : u' ');
}

QString LimpioTexto(const QString& texto) {
    // Only a null text gives the single blank; an empty non-null text gives an empty result.
    if (texto.isNull())
        return QStringLiteral(" ");
    // Letters and digits kept, every other code below 256 replaced: one look-up a character, as imported
    // descriptions are cleaned one by one.
    static const std::array<char16_t, 256> limpios = [] {
        // Starts from the folding table and puts each ASCII letter and digit back as itself.
        std::array<char16_t, 256> t = sustitutos();
        for (std::size_t u = 0; u < t.size(); ++u)
            if (esLetraODigitoAscii(QChar(char16_t(u))))
                t[u] = char16_t(u);
        return t;
    }();
    // The loop writes every one of the text's characters, so no initial fill is needed.
    QString limpio(texto.size(), Qt::Uninitialized);
    char16_t* destino = reinterpret_cast<char16_t*>(limpio.data());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        *destino++ = u < 256 ? limpios[u] : u' ';
    }
    return limpio;
}

QString FechaSinBarras(const QString& fecha) {
    if (trimBlanks(fecha).isEmpty())
        return QStringLiteral("");
    // Only the two slash positions are checked; the year is taken as the last four characters.
    if (fecha.size() >= 6 && fecha.at(2) == QLatin1Char('/') && fecha.at(5) == QLatin1Char('/'))
        return fecha.left(2) + fecha.mid(3, 2) + fecha.right(4);
    return fecha;
}

QString FechaInvertida(const QString& fecha, bool conBarras) {
    if (trimBlanks(fecha).isEmpty())
        return QStringLiteral("00000000");
    // The shape is not checked: the month starts at 3 with slashes and at 2 without, the year is
    // the last four characters and the day the first two.
    return fecha.right(4) + fecha.mid(conBarras ? 3 : 2, 2) + fecha.left(2);
}

bool SoloDigitos(const QString& texto) {
    if (texto.isEmpty())
        return false;
    return std::all_of(texto.begin(), texto.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool CampoVacio(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull())
        return true;
    // Any other value is compared as its toString text, so a value holding only spaces counts as
    // empty.
    return trimBlanks(valor.toString()).isEmpty();
}

int indexOfCode(const QStringList& entradas, const QString& codigo, int n) {
    const QString buscado = trimBlanks(codigo);
    for (int i = 0; i < entradas.size(); ++i) {
        // Each entry is cut to n characters before trimming, so with n 3 the entry "001-Text"
        // matches the code " 001". A negative n compares empty prefixes.
        if (trimBlanks(entradas.at(i).left(std::max(0, n))) == buscado)
            return i;
    }
    return -1;
}

QString digitsOf(const QString& text) {
    QString digits;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

QString statusText(int mode, const ContextoTrabajo& context) {
    if (mode == 1)
        return QStringLiteral("Aguarde un momento por favor ...");
    // Only the informant's name is shortened, to 25 characters; the other context fields are
    // joined as stored.
    return QStringLiteral("INFORMANTE ACTIVO: ") + dashedCuit(context.CuitInformante) + QLatin1Char(' ') +
           context.ApynInformante.left(25) + QStringLiteral(" / REGIMEN : ") + context.NroExpedienteActivo +
           QStringLiteral(" / RG MINISTERIAL: ") + context.RgMEPActivo;
}

QString groupThousands(const QString& digits, const QString& separator) {
    QString text = digits;
    // Inserting from the right keeps the positions still to visit valid: "1234567" gets separators
    // at 4, then at 1. Stopping at i > 0 means no separator is put in front: "123456" gets one at
    // 3 only.
    for (qsizetype i = text.size() - 3; i > 0; i -= 3)
        text.insert(i, separator);
    return text;
}
