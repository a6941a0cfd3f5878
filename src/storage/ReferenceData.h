#pragma once

#include "platform/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>

class Database;

// Read access to the reference database SI010000.MDB of the program folder: the code lists the screens offer,
// the look-ups that prove a code exists, and what the reference-table viewer shows.
//
// A read opens the database with the common password and runs one statement. Opening derives the key from
// the password, which costs more than all the reads a screen makes, so the connection last opened stays open
// for the next read while its file is unchanged (same size and time); a changed or missing file is opened
// again. An import run or the viewer may hold it with keepOpen() for as long as it is on screen.
//
// Failures are values: a missing or unreadable database, or a failing statement, gives a Failure whose text
// is a Spanish sentence for the user, whose number is the engine's and whose origin is the database's path.
// Nothing is thrown.
class ReferenceData {
  public:
    static constexpr const char* FileName = "SI010000.MDB";

    struct Voucher {
        bool found = false;
        bool sumaResta = false;  // true: the voucher's amounts count positive; false: negative
    };
    struct Province {
        bool found = false;
        QString letra;
    };
    struct CountryCuit {
        bool found = false;
        QString descripcion;
    };
    struct Rows {
        QStringList columns;
        QList<QVariantList> rows;
    };

    // The database SI010000.MDB in programFolder, opened with the common password.
    ReferenceData(const QString& programFolder, QString password);
    ~ReferenceData();
    ReferenceData(ReferenceData&&) noexcept;
    ReferenceData& operator=(ReferenceData&&) noexcept;

    QString path() const { return m_path; }

    // Lists, each in the order and form the screens show them: entries as a drop-down list shows them, first
    // column, "-", second column; only the first column when a row has one column.
    Outcome<QStringList> fuelTypes() const;        // Tbl_Combustible: "1-Bioetanol"
    Outcome<QStringList> promotedMarks() const;    // Tbl_Promovido: "S-Proyecto promovido"
    Outcome<QStringList> investmentTypes() const;  // Tbl_Inversion: "B-Obras de infraestructura"
    // Tbl_Comprobantes without 0, 66, 67, 96 and 97: "01-FACTURAS A", by code.
    Outcome<QStringList> voucherTypes() const;
    Outcome<QStringList> identifications() const;  // Tbl_Identificacion: "1-Bien de capital nuevo", by code
    // Tbl_Paises: "AR-Argentina", by description ignoring case and accents.
    Outcome<QStringList> countries() const;
    Outcome<QStringList> provinces() const;      // Tbl_Provincias: "03-CÓRDOBA", by code
    Outcome<QStringList> positions() const;      // TblCargo: "01-TITULAR", by code
    Outcome<QStringList> documentTypes() const;  // Tbl_Documentos: "80-CUIT", by code
    // Entries of a fixed SQL text with bound values. The SQL may call Ucase(text), which upper-cases accented
    // letters too, and sort with COLLATE ESPANOL (case and accents ignored).
    Outcome<QStringList> entries(const QString& sql, const QVariantList& values = {}) const;

    // Keyed look-ups. Codes are compared as given: callers format them first. A bool answers whether the code
    // exists.
    // Voucher type by its numeric code ("01" and "1" are the same row); found and SumaResta.
    Outcome<Voucher> BuscoComprobante(const QString& codigo) const;
    // Letter of a province code; "99" is found with the letter " " without reading the table.
    Outcome<Province> LetraProvincia(const QString& codigo) const;
    // Customs office, 3 characters with leading zeros ("073").
    Outcome<bool> BuscoAduana(const QString& codigo) const;
    // Destination type, the 4-character block of the dispatch number as it stands: "TR  " exists, "TR" does
    // not.
    Outcome<bool> BuscoDestinacion(const QString& codigo) const;
    Outcome<bool> identificationExists(const QString& codigo) const;  // Tbl_Identificacion, one character
    Outcome<bool> countryExists(const QString& codigo) const;         // Tbl_Paises, two upper-case letters
    // Tbl_CUIT_Paises row of a country CUIT (11 digits), matched by number.
    Outcome<CountryCuit> countryCuit(const QString& cuit) const;

    // Reference-table viewer: names of the tables beginning with "TBL_" in any letter case, without those
    // four characters, in the database's order.
    Outcome<QStringList> viewerTables() const;
    // Rows of one listed table: columns Codigo, Descripcion and, for "COMPROBANTES", SumRes ("Suma"/"Resta",
    // code shown as two digits); "CUIT_PAISES" shows cuitext as Codigo; any other table all its columns. By
    // code.
    Outcome<Rows> viewerRows(const QString& listedName) const;
    // Rows of a fixed SQL text with bound values (for example the import designs of DisenioImportacion).
    Outcome<Rows> rows(const QString& sql, const QVariantList& values = {}) const;

    // Holds the database open until release() or destruction; every read then uses that connection.
    Outcome<> keepOpen();
    void release();

  private:
    template <typename T, typename Body>
    Outcome<T> read(Body&& body) const;
    // The row of a numeric key (digits only, blanks around ignored); any other text is simply not found.
    template <typename T, typename Assign>
    Outcome<T> byNumericKey(const QString& code, const QString& sql, Assign&& assign) const;
    Outcome<bool> exists(const QString& sql, const QVariant& value) const;

    QString m_path;
    QString m_password;
    std::shared_ptr<Database> m_held;
};
