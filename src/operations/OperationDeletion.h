#pragma once

#include "platform/Outcome.h"
#include "storage/ApplicationKey.h"

#include <QList>
#include <QString>

class Database;

// Deletes operations of one application (Rubro7Cab rows) together with their items (Rubro7Det rows). Every
// call runs its statements on the connection as it stands: the caller holds the Transaction that makes a
// deletion all or nothing, and rolls it back when a call fails.
class OperationDeletion {
  public:
    // How an operation is identified inside its application. Dispatches (type "66") and service deposits
    // (type "67") do not count the point of sale, which their items use for other data.
    struct Identity {
        double CuitEmisor = 0;
        QString TipoComprobante;
        QString PuntoVenta;  // purchase vouchers only
        QString NroComprobante;

        // A purchase voucher: issuer, type, point of sale ("0000") and number (8 digits).
        static Identity voucher(double cuitEmisor, const QString& tipo, const QString& puntoVenta,
                                const QString& numero);
        // An import dispatch: the country CUIT and the 16-character dispatch number.
        static Identity dispatch(double cuitPais, const QString& numero);
        // A service deposit: the taxpayer's CUIT and the 20-digit deposit number.
        static Identity deposit(double cuitInformante, const QString& numero);
        // The identity that a stored header row carries (its kind follows from its type).
        static Identity ofHeader(double cuitEmisor, const QString& tipo, const QString& puntoVenta,
                                 const QString& numero);

        bool countsPuntoVenta() const;
    };

    OperationDeletion(Database& db, ApplicationKey key);

    // Each call answers the number of operations (header rows) it found or deleted; a failure carries the
    // engine's number and text.

    // The header row with this identity (when it exists) and every item with the same identity.
    Outcome<int> deleteOperation(const Identity& identity);

    // How many operations of the application are dated (FechaComprobante, as yyyymmdd) after `fecha`
    // (yyyymmdd). Reads only.
    Outcome<int> countOperationsAfter(const QString& fecha) const;

    // Every operation of the application dated after `fecha` (yyyymmdd), each with its items.
    Outcome<int> deleteOperationsAfter(const QString& fecha);

  private:
    struct Dated {
        Identity identity;
        QString fecha;  // yyyymmdd
    };
    Outcome<QList<Dated>> readOperations() const;
    Failure failure() const;

    Database& m_db;
    ApplicationKey m_key;
};
