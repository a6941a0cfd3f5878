#pragma once

#include "platform/Outcome.h"

#include <QString>

// Writes the host platform's databases for machines that have no host platform (development,
// demonstrations, tests). A missing database is created, with its tables, under the common password.
class HostWriter {
  public:
    struct Taxpayer {
        QString cuit;  // the key, exactly as the host passes it on the command line (dashed or plain)
        QString name;
        int closingMonth = 12;
        bool withDomicile = true;
        // Empty values are stored as null.
        QString street;
        QString number;
        QString locality;
        QString postalCode;
        QString province;
        bool withActivity = true;
        QString activityCode = QStringLiteral("192000");
    };

    // The host databases in hostFolder, opened or created with the common password.
    HostWriter(QString hostFolder, QString password);

    // Each answers a failure (the engine's code and text, the database as origin) when the database cannot be
    // opened, created or written.
    // Adds the taxpayer, or replaces every host row of a taxpayer stored under the same CUIT text (it keeps
    // its host taxpayer number). One transaction.
    Outcome<> addTaxpayer(const Taxpayer& taxpayer);
    // A CUIT accepted although its check digit fails (CUITS); nothing changes when it is listed already.
    Outcome<> addCuitException(qint64 number);
    // A foreign-country CUIT (CUITEXTR); the name of a listed one is replaced.
    Outcome<> addCountryCuit(qint64 number, const QString& name);

  private:
    QString m_hostFolder;
    QString m_password;
};
