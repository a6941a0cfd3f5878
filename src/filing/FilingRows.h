#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The stored rows the filing file is written from, as the database holds them (a null value is missing).

// The application's Cabecera row.
struct ApplicationRow {
    QVariant MarcaTC;
    QVariant MarcaPromovido;
    QVariant MarcaExportador;
    QVariant MarcaPyme;
    QVariant NroExpediente;
    QVariant FechaPresentacion;  // ddmmyyyy
    QVariant NroVerificador;
    QVariant TipoInversion;
};

// One LocalizacionProyecto row.
struct LocationRow {
    QVariant Calle;
    QVariant NroPuerta;
    QVariant Piso;
    QVariant DptoOf;
    QVariant Sector;
    QVariant Torre;
    QVariant Manzana;
    QVariant Localidad;
    QVariant CodigoPostal;
    QVariant Provincia;
    QVariant Telefono;
    QVariant DescripcionProyecto;
};

// One Rubro7Cab row (an operation header).
struct OperationHeaderRow {
    QVariant TipoComprobante;
    QVariant FechaComprobante;  // ddmmyyyy
    QVariant PuntoVenta;
    QVariant NroComprobante;
    QVariant CuitEmisor;
    QVariant DenoEmisor;
    QVariant ImpNetototal;
};

// One Rubro7Det row (an operation item) with its rowid, by which a new item number is stored.
struct ItemRow {
    qint64 rowid = 0;
    QVariant TipoComprobante;
    QVariant PuntoVenta;
    QVariant Item;
    QVariant PosicionArancelaria;
    QVariant ImporteNeto;
    QVariant TasaSinBene;
    QVariant TasaConBene;
    QVariant CuotaSinBene;
    QVariant CuotaConBene;
    QVariant VidaUtil;
    QVariant AnioAmorti;
    QVariant BeneficioSoli;
    QVariant NCM;
    QVariant Identificacion;
    QVariant Descripcion;
    QVariant Pais;
};

// An operation header with its items, in writing order.
struct FilingOperation {
    OperationHeaderRow header;
    QList<ItemRow> items;
};
