/*
 * Builds the key condition. Parameter 4 with alias "a" gives "a.CUIT = ?4 AND a.NroExpediente = ?5
 * AND a.RgMEP = ?6".
 */
#include "storage/ApplicationKey.h"

QString ApplicationKey::condition(int firstParameter, const QString& alias) {
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("%1CUIT = ?%2 AND %1NroExpediente = ?%3 AND %1RgMEP = ?%4")
        .arg(prefix)
        .arg(firstParameter)
        .arg(firstParameter + 1)
        .arg(firstParameter + 2);
}
