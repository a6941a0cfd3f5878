#include "import/ImportFields.h"

#include "shell/TextRules.h"

#include <QStringList>

#include <algorithm>

namespace ImportFields {

std::optional<double> numero(const QString& campo) {
    if (campo.isEmpty())
        return std::nullopt;
    // Read digit by digit: exact up to fifteen digits, and much quicker than a locale-aware conversion.
    double value = 0;
    for (const QChar c : campo) {
        const char16_t unit = c.unicode();
        if (unit < u'0' || unit > u'9')
            return std::nullopt;
        value = value * 10 + double(unit - u'0');
    }
    return value;
}

QString limpio(const QString& texto) {
    const bool yaLimpio = std::all_of(texto.cbegin(), texto.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u == u' ' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
    });
    return yaLimpio && !texto.isNull() ? texto : LimpioTexto(texto);
}

bool FechaValida(const QString& texto) {
    const QString dia = texto.mid(0, 2);
    const QString mes = texto.mid(2, 2);
    const QString anioTexto = texto.mid(4, 4);
    const int anio = SoloDigitos(anioTexto) ? anioTexto.toInt() : 0;
    static const QStringList treintaYUno = {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("05"),
                                            QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("10"),
                                            QStringLiteral("12")};
    static const QStringList treinta = {QStringLiteral("04"), QStringLiteral("06"), QStringLiteral("09"),
                                        QStringLiteral("11")};
    QString ultimo;
    if (treintaYUno.contains(mes))
        ultimo = QStringLiteral("31");
    else if (treinta.contains(mes))
        ultimo = QStringLiteral("30");
    else if (mes == QLatin1String("02"))
        ultimo = anio % 4 == 0 ? QStringLiteral("29") : QStringLiteral("28");
    else
        return false;
    if (dia > ultimo)
        return false;
    return anio >= 1980 && anio <= 2030;
}

qint64 fechaComparable(const QString& ddmmyyyy) {
    return fechaInvertidaComparable(FechaInvertida(ddmmyyyy, false));
}

qint64 fechaInvertidaComparable(const QString& yyyymmdd) {
    return SoloDigitos(yyyymmdd) ? yyyymmdd.toLongLong() : 0;
}

bool enBlanco(const QString& texto) {
    return trimBlanks(texto).isEmpty();
}

QString cuitConGuiones(double cuit) {
    const QString digits = QString::number(qint64(cuit)).rightJustified(11, QLatin1Char('0'));
    return digits.left(2) + QLatin1Char('-') + digits.mid(2, 8) + QLatin1Char('-') + digits.right(1);
}

}  // namespace ImportFields
