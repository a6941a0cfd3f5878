#pragma once

#include <QString>
#include <QVariantList>

// The key of an application: the taxpayer's CUIT, the file number and the ministerial resolution. Every
// query of an application's rows binds these three values instead of pasting them into the SQL text.
struct ApplicationKey {
    double CUIT = 0;
    QString NroExpediente;  // "S01" + 7 digits + year
    QString RgMEP;          // resolution number (4 digits) + year (4 digits)

    bool isEmpty() const { return NroExpediente.isEmpty() && RgMEP.isEmpty(); }

    // "CUIT = ?n AND NroExpediente = ?n+1 AND RgMEP = ?n+2", optionally with a table alias.
    static QString condition(int firstParameter = 1, const QString& alias = {});
    QVariantList values() const { return {CUIT, NroExpediente, RgMEP}; }
};
