#pragma once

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
// Failures are values: a missing or unreadable database, or a failing statement, gives a result whose error
// is a Spanish sentence for the user and whose errorNumber is the engine's number. Nothing is thrown.
class ReferenceData {
  public:
    static constexpr const char* FileName = "SI010000.MDB";

    struct Result {
        QString error;        // empty when the read succeeded
        int errorNumber = 0;  // the database engine's error number when it failed
        bool ok() const { return error.isEmpty(); }
    };
    // Entries as a drop-down list shows them: first column, "-", second column; only the first column when a
    // row has one column.
    struct Entries : Result {
        QStringList entries;
    };
    struct Lookup : Result {
        bool found = false;
    };
    struct Voucher : Lookup {
        bool sumaResta = false;  // true: the voucher's amounts count positive; false: negative
    };
    struct Province : Lookup {
        QString letra;
    };
    struct CountryCuit : Lookup {
        QString descripcion;
    };
    struct Rows : Result {
        QStringList columns;
        QList<QVariantList> rows;
    };

    // The database SI010000.MDB in programFolder, opened with the common password.
    ReferenceData(const QString& programFolder, QString password);
    ~ReferenceData();
    ReferenceData(ReferenceData&&) noexcept;
    ReferenceData& operator=(ReferenceData&&) noexcept;

    QString path() const { return m_path; }

    // Lists, each in the order and form the screens show them.
    Entries fuelTypes() const;        // Tbl_Combustible: "1-Bioetanol"
    Entries promotedMarks() const;    // Tbl_Promovido: "S-Proyecto promovido"
    Entries investmentTypes() const;  // Tbl_Inversion: "B-Obras de infraestructura"
    // Tbl_Comprobantes without 0, 66, 67, 96 and 97: "01-FACTURAS A", by code.
    Entries voucherTypes() const;
    Entries identifications() const;  // Tbl_Identificacion: "1-Bien de capital nuevo", by code
    // Tbl_Paises: "AR-Argentina", by description ignoring case and accents.
    Entries countries() const;
    Entries provinces() const;      // Tbl_Provincias: "03-CÓRDOBA", by code
    Entries positions() const;      // TblCargo: "01-TITULAR", by code
    Entries documentTypes() const;  // Tbl_Documentos: "80-CUIT", by code
    // Entries of a fixed SQL text with bound values. The SQL may call Ucase(text), which upper-cases accented
    // letters too, and sort with COLLATE ESPANOL (case and accents ignored).
    Entries entries(const QString& sql, const QVariantList& values = {}) const;

    // Keyed look-ups. Codes are compared as given: callers format them first.
    // Voucher type by its numeric code ("01" and "1" are the same row); found and SumaResta.
    Voucher BuscoComprobante(const QString& codigo) const;
    // Letter of a province code; "99" is found with the letter " " without reading the table.
    Province LetraProvincia(const QString& codigo) const;
    // Customs office, 3 characters with leading zeros ("073").
    Lookup BuscoAduana(const QString& codigo) const;
    // Destination type, the 4-character block of the dispatch number as it stands: "TR  " exists, "TR" does
    // not.
    Lookup BuscoDestinacion(const QString& codigo) const;
    Lookup identificationExists(const QString& codigo) const;  // Tbl_Identificacion, one character
    Lookup countryExists(const QString& codigo) const;         // Tbl_Paises, two upper-case letters
    // Tbl_CUIT_Paises row of a country CUIT (11 digits), matched by number.
    CountryCuit countryCuit(const QString& cuit) const;

    // Reference-table viewer: names of the tables beginning with "TBL_" in any letter case, without those
    // four characters, in the database's order.
    Entries viewerTables() const;
    // Rows of one listed table: columns Codigo, Descripcion and, for "COMPROBANTES", SumRes ("Suma"/"Resta",
    // code shown as two digits); "CUIT_PAISES" shows cuitext as Codigo; any other table all its columns. By
    // code.
    Rows viewerRows(const QString& listedName) const;
    // Rows of a fixed SQL text with bound values (for example the import designs of DisenioImportacion).
    Rows rows(const QString& sql, const QVariantList& values = {}) const;

    // Holds the database open until release() or destruction; every read then uses that connection.
    Result keepOpen();
    void release();

  private:
    template <typename R, typename Body>
    R read(Body&& body) const;
    // The row of a numeric key (digits only, blanks around ignored); any other text is simply not found.
    template <typename R, typename Assign>
    R byNumericKey(const QString& code, const QString& sql, Assign&& assign) const;
    Lookup exists(const QString& sql, const QVariant& value) const;

    QString m_path;
    QString m_password;
    std::shared_ptr<Database> m_held;
};
