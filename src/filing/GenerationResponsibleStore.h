#pragma once

#include "platform/Outcome.h"

#include <QString>

#include <optional>

class Database;
struct ApplicationKey;

// The application's DatosGeneracion row: the person responsible for its filing.
struct StoredResponsible {
    QString TipoDocResponsable;  // the document-type code, two characters
    QString CuitResponsable;     // the document number or CUIT as a number (no leading zeros)
    QString ApynResponsable;     // the name, upper-cased
    QString CargoResponsable;    // the position code, two characters

    // The application's row, or nothing when it has none; the database's failure when it cannot be read.
    static Outcome<std::optional<StoredResponsible>> read(Database& db, const ApplicationKey& key);

    // Adds the application's row, or changes it when there is one, in one transaction. When the database
    // refuses, its failure; the stored row is then as it was.
    Outcome<> write(Database& db, const ApplicationKey& key) const;
};
