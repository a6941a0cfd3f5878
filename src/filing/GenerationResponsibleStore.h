#pragma once

#include <QString>

#include <optional>

class Database;
struct ApplicationKey;

// The application's DatosGeneracion row: the person responsible for its filing.
struct ResponsableGuardado {
    QString TipoDocResponsable;  // the document-type code, two characters
    QString CuitResponsable;     // the document number or CUIT as a number (no leading zeros)
    QString ApynResponsable;     // the name, upper-cased
    QString CargoResponsable;    // the position code, two characters

    // The application's row, or nothing when it has none. False with *error and *errorNumber (the
    // database's) when it cannot be read.
    static bool lee(Database& db, const ApplicationKey& clave, std::optional<ResponsableGuardado>* fila,
                    QString* error, int* errorNumber);

    // Adds the application's row, or changes it when there is one, in one transaction. False with *error and
    // *errorNumber when the database refuses; the stored row is then as it was.
    bool guarda(Database& db, const ApplicationKey& clave, QString* error, int* errorNumber) const;
};
