/*
 * Builds the register's key texts from the typed blocks, zero-padded to fixed widths, and the
 * condition text on CUIT, NroExpediente and RgMEP.
 */
#include "application/RegisterKey.h"

QString RegisterKey::formatted(const QString& number, int width) {
    // Texts are never cut: "12345" at width 4 stays "12345".
    if (number.isEmpty() || number.size() >= width)
        return number;
    return QString(width - number.size(), QLatin1Char('0')) + number;
}

QString RegisterKey::rgMEP(const QString& numero, const QString& anio) {
    return formatted(numero, 4) + formatted(anio, 4);
}

QString RegisterKey::nroExpediente(const QString& primero, const QString& segundo, const QString& anio) {
    return primero + formatted(segundo, 7) + anio;
}

QString RegisterKey::cuitText(double cuit) {
    // Zero decimals in 'f' form print the whole number, with no exponent or fraction.
    return QString::number(cuit, 'f', 0);
}

QString RegisterKey::CondicionActiva(double cuit, const QString& nroExpediente, const QString& rgMEP) {
    return QStringLiteral("CUIT = ") + cuitText(cuit) + QStringLiteral(" and NroExpediente = '") +
           nroExpediente + QStringLiteral("' and RgMEP = '") + rgMEP + QStringLiteral("'");
}
