#include "filing/FilingFields.h"

#include "shell/TextRules.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Beyond this a whole number no longer fits the 64-bit integer it is written from.
constexpr double kLargestWhole = 9.0e18;
// Up to this many digits a whole number is held exactly by a double.
constexpr qsizetype kExactDigits = 15;

// A text of digits only, with an optional leading minus (dates, codes, item numbers): read here, as the
// general reading would read it; anything else is left to the general reading.
std::optional<double> soloDigitos(QStringView text) {
    const bool negativo = text.startsWith(QLatin1Char('-'));
    const QStringView digitos = negativo ? text.mid(1) : text;
    if (digitos.isEmpty() || digitos.size() > kExactDigits)
        return std::nullopt;
    qint64 entero = 0;
    for (const QChar c : digitos) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        entero = entero * 10 + (c.unicode() - u'0');
    }
    return negativo ? -double(entero) : double(entero);
}

}  // namespace

std::optional<double> FilingFields::numero(const QVariant& valor) {
    if (valor.isNull())
        return std::nullopt;
    double number = 0;
    bool ok = false;
    switch (valor.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            number = valor.toDouble(&ok);
            break;
        default: {
            const QString text = valor.toString();
            if (const std::optional<double> digitos = soloDigitos(text))
                return digitos;
            number = QLocale::c().toDouble(QStringView(text).trimmed(), &ok);
            break;
        }
    }
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

QString FilingFields::texto(const QVariant& valor) {
    return valor.isNull() ? QString() : valor.toString();
}

QString FilingFields::T(const QVariant& valor, int ancho) {
    return AjustoTexto(texto(valor), ancho);
}

QString FilingFields::C(const QVariant& valor, int ancho) {
    return AjustoTexto(LimpioTexto(texto(valor)), ancho);
}

QString FilingFields::TSiNumerico(const QVariant& valor, int ancho) {
    return esNumerico(valor) ? T(valor, ancho) : QString(ancho, QLatin1Char(' '));
}

QString FilingFields::Z(double valor, int ancho) {
    if (std::fabs(valor) >= kLargestWhole)
        return QString(ancho + 1, QLatin1Char('9'));
    const qint64 entero = std::llround(valor);
    const bool negativo = entero < 0;
    // The digits from the last one back.
    std::array<char16_t, 20> alReves{};
    int cantidad = 0;
    for (quint64 resto = negativo ? 0 - quint64(entero) : quint64(entero); resto > 0 || cantidad == 0;
         resto /= 10)
        alReves[cantidad++] = char16_t(u'0' + resto % 10);
    const int ceros = std::max(0, (negativo ? ancho - 1 : ancho) - cantidad);
    QString texto(int(negativo) + ceros + cantidad, QLatin1Char('0'));
    QChar* siguiente = texto.data();
    if (negativo)
        *siguiente = QLatin1Char('-');
    siguiente += int(negativo) + ceros;
    while (cantidad > 0)
        *siguiente++ = QChar(alReves[--cantidad]);
    return texto;
}

QString FilingFields::Z(const QVariant& valor, int ancho) {
    const std::optional<double> number = numero(valor);
    return number ? Z(*number, ancho) : QString(ancho, QLatin1Char('0'));
}

QString FilingFields::A15(const QVariant& importe) {
    const std::optional<double> number = numero(importe);
    return Z(number ? std::fabs(*number) * 100.0 : 0.0, 15);
}

QString FilingFields::R5(const QVariant& tasa) {
    const std::optional<double> number = numero(tasa);
    return Z(number ? *number * 100.0 : 0.0, 5);
}
