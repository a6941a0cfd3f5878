#pragma once

#include <QString>
#include <QtGlobal>

// The look-ups the record checks of an import need, each by the code exactly as cut from the record. A
// failed read is kept in failure() and the answer is "not found"; the run stops on it.
class ImportLookups {
  public:
    struct VoucherType {
        bool found = false;
        bool sumaResta = false;  // true: the voucher's amounts count positive
    };

    virtual ~ImportLookups() = default;

    virtual VoucherType BuscoComprobante(const QString& codigo) = 0;  // Tbl_Comprobantes
    virtual bool identificacion(const QString& codigo) = 0;           // Tbl_Identificacion
    virtual bool pais(const QString& codigo) = 0;                     // Tbl_Paises
    virtual bool aduana(const QString& codigo) = 0;                   // Tbl_Aduana
    virtual bool destinacion(const QString& codigo) = 0;              // Tbl_Destinacion
    // VerificoCuit with the host's exception lists.
    virtual bool VerificoCuit(const QString& cuit) = 0;

    // Empty while every read succeeded.
    virtual QString failure() const { return {}; }
};
