#pragma once

#include "application/Location.h"
#include "platform/Outcome.h"
#include "storage/ApplicationKey.h"

#include <QList>
#include <QString>

class Database;
class ReferenceData;

// The project location of one application: the accept checks, the save (one location per application) and
// the delete. The screen, the batch tool and the tests call it alike.
class LocationService {
  public:
    LocationService(Database& db, const ReferenceData& referencias, ApplicationKey key);

    // The accept checks in their order: street, door number, province, postal code, locality, telephone,
    // description; then the telephone's digits and the widths of the columns. The first failure refuses.
    Outcome<> check(const Location& location) const;
    // Every check that fails, in the same order: what the review of an application lists.
    QList<Refusal> findings(const Location& location) const;

    // Checks, then stores the location in its stored form: a new row when the application has none,
    // otherwise its first row is changed. All or nothing.
    Outcome<> save(const Location& location);

    // Deletes every location row of the application.
    Outcome<> remove();

    // The application's locations, ordered by street.
    Outcome<QList<Location>> read() const;

    // The grid's query of the application's locations (the twelve values ordered by street); its values are
    // the key's.
    static QString selectSql();
    const ApplicationKey& key() const { return m_key; }

    // Whether the application exists for the taxpayer and is open to changes (its current sequence has no
    // generated filing, NroVerificador "000000"); refused with a sentence naming it otherwise.
    Outcome<> applicationOpen() const;

  private:
    Database& m_db;
    const ReferenceData& m_referencias;
    ApplicationKey m_key;
};
