#include "filing/FilingFields.h"

#include "shell/TextRules.h"

#include <QLocale>

#include <cmath>

namespace {

// Beyond this a whole number no longer fits the 64-bit integer it is written from.
constexpr double kLargestWhole = 9.0e18;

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
    QString digitos = QString::number(entero < 0 ? -entero : entero);
    const int largo = entero < 0 ? ancho - 1 : ancho;
    if (digitos.size() < largo)
        digitos.prepend(QString(largo - digitos.size(), QLatin1Char('0')));
    return entero < 0 ? QLatin1Char('-') + digitos : digitos;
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
