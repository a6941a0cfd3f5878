#pragma once

#include "platform/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// Reads the host platform's databases. Each look-up opens the database, runs one query, keeps the first
// row and closes the database again. Nothing is written. A database that is missing or cannot be read, or a
// failing query, answers a failure whose text says why; what the host holds or lacks is the value.
class HostReader {
  public:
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

    // The host databases in hostFolder, opened with the common password.
    HostReader(QString hostFolder, QString password);

    // contribs row whose cuit equals the text exactly (a text comparison); none when there is no such row.
    Outcome<std::optional<Taxpayer>> findTaxpayer(const QString& cuitText) const;
    // domicilio row of the host taxpayer number: one text per column of domicileColumns(), empty for null;
    // none when there is no such row.
    Outcome<std::optional<QStringList>> findDomicile(qint32 ncontrib) const;
    // Whether actContrib has a row for the host taxpayer number.
    Outcome<bool> hasActivity(qint32 ncontrib) const;
    // Whether the CUIT number is in the CUITS list (accepted despite its check digit) or in the CUITEXTR list
    // (foreign-country CUITs), matched by number. A failure when there is no system database (missing, or it
    // cannot be read): the caller then decides alone.
    Outcome<bool> isCuitListed(qint64 number) const;

    // Every contribs row, ordered by name; none when there is no taxpayer database yet.
    Outcome<QList<Registered>> listTaxpayers() const;

  private:
    QString m_hostFolder;
    QString m_password;
};
