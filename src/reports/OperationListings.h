#pragma once

#include "platform/Outcome.h"
#include "reports/ListingBuilder.h"

#include <QString>

class Database;
struct ApplicationKey;
struct ContextoTrabajo;

// The four listings of the recorded operations of the active application. Each empties Rubro7, fills it with
// one row per operation item (header and item values side by side) and hands a report kind to the runner.
enum class OperationListing { Vouchers, Dispatches, Deposits, Secretariat };

// One voucher-listing row: the header's values and one of its items, before AgregoRubro7 formats them.
struct Rubro7Row {
    QString TipoComprobante;
    QString FechaComprobante;
    QString PuntoVenta;
    QString NroComprobante;
    QString PosicionArancelaria;
    double CuitEmisor = 0;
    QString DenoEmisor;
    double ImporteNeto = 0;
    double TasaSinBene = 0;
    double TasaConBene = 0;
    double CuotaSinBene = 0;
    double CuotaConBene = 0;
    double VidaUtil = 0;
    double AnioAmorti = 0;
    double BeneficioSoli = 0;
    QString NCM;
    QString Item;
    QString Identificacion;
    QString Descripcion;
    double ImpNetoTotal = 0;
    QString Pais;
};

namespace OperationListings {

// The menu item's caption, the report kind and the runner's title of a listing.
QString menu(OperationListing listado);
QString cTpro(OperationListing listado);
QString cTitulo(OperationListing listado);

// Empties Rubro7 and fills it for the listing and the application, all in one transaction. A failure (the
// database's text) when any statement fails; Rubro7 then stays as it was.
Outcome<> fillRubro7(Database& aplicacion, OperationListing listado, const ApplicationKey& clave);

// Appends one voucher-listing row under the application's key: type "#00", date "00000000", names through
// LimpioTexto, country cut to two characters, amounts and rates to two decimals, years whole, an empty tariff
// position as twelve zeros, itemPA empty.
Outcome<> AgregoRubro7(Database& aplicacion, const ApplicationKey& clave, const Rubro7Row& fila);

// What the menu handler hands to the runner: title, kind and the taxpayer's CUIT as digits.
ListingOrder order(OperationListing listado, const ContextoTrabajo& contexto);

}  // namespace OperationListings
