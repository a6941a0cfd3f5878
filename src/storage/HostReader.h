#pragma once

#include "platform/Settings.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Reads the host platform's databases. Each look-up opens the database, runs one query, keeps the first
// row and closes the database again. Nothing is written.
class HostReader {
  public:
    enum class Lookup { Found, NotFound, Unavailable };
    // Unavailable: no host system database (missing, or it cannot be read); the caller then decides alone.
    enum class CuitListing { Listed, NotListed, NoSystemDatabase };

    struct Taxpayer {
        QString descrip;
        qint32 ncontrib = 0;
        QVariant mesCierreEjCom;  // null when the host leaves it empty
    };

    // A taxpayer as the host lists it: the CUIT text it is keyed by, and its name.
    struct Registered {
        QString cuit;
        QString descrip;
    };

    // The domicile columns, in the order in which the fiscal domicile joins them.
    static const QStringList& domicileColumns();

    HostReader(QString hostFolder, Settings settings);

    // contribs row whose cuit equals the text exactly (a text comparison).
    Lookup findTaxpayer(const QString& cuitText, Taxpayer* taxpayer);
    // domicilio row of the host taxpayer number; one text per column of domicileColumns(), empty for null.
    Lookup findDomicile(qint32 ncontrib, QStringList* columns);
    // Whether actContrib has a row for the host taxpayer number.
    Lookup findActivity(qint32 ncontrib);
    // Whether the CUIT number is in the CUITS list (accepted despite its check digit) or in the CUITEXTR list
    // (foreign-country CUITs), matched by number.
    CuitListing findCuit(qint64 number);

    // Every contribs row, ordered by name; none when there is no taxpayer database yet. False (lastError())
    // when the database cannot be read.
    bool listTaxpayers(QList<Registered>* taxpayers);

    // Why the last look-up answered Unavailable or NoSystemDatabase.
    QString lastError() const { return m_lastError; }

  private:
    QString m_hostFolder;
    Settings m_settings;
    QString m_lastError;
};
