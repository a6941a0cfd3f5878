#pragma once

#include "storage/Database.h"
#include "support/ActiveApplication.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <gtest/gtest.h>

// An application that passes every check of the register, the location and operation screens and the
// generation dialog, stored as the screens store it: filing date 10/03/2021, investment type "A", its
// location, a voucher of two items, a dispatch and a service deposit of one item each (10 % a year for 10
// years without the benefit, 20 % for 5 years with it). `key` is CUIT, NroExpediente and RgMEP; the deposit
// is the taxpayer's.
namespace CleanApplication {

// Its header: a bioethanol original of a promoted project, investment type "A", an exporter.
inline const ActiveApplication::Header header = {.MarcaTC = "2",
                                                 .Secuencia = "00",
                                                 .FechaPresentacion = "10032021",
                                                 .NroVerificador = "000000",
                                                 .TipoInversion = "A",
                                                 .MarcaPromovido = "S",
                                                 .MarcaPyme = "N",
                                                 .MarcaExportador = "S"};

struct Header {
    const char* tipo;
    const char* fecha;
    const char* puntoVenta;
    const char* numero;
    double emisor;
    double total;
};
struct Item {
    const char* puntoVenta;  // a dispatch's item number
    const char* descripcion;
    double neto;
};

inline ::testing::AssertionResult run(Database& db, const QString& sql, const QVariantList& values) {
    if (db.run(sql, values))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << db.lastError().toStdString();
}

inline ::testing::AssertionResult addOperation(Database& db, const QVariantList& key, const Header& h,
                                               const QList<Item>& items) {
    auto result =
        run(db,
            QStringLiteral("INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, "
                           "FechaComprobante, PuntoVenta, NroComprobante, CuitEmisor, DenoEmisor, "
                           "ImpNetototal) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 'EMISOR SA', ?9)"),
            key + QVariantList{h.tipo, h.fecha, h.puntoVenta, h.numero, h.emisor, h.total});
    const QLatin1String tipo(h.tipo);
    for (const Item& i : items) {
        if (!result)
            return result;
        result = run(
            db,
            QStringLiteral(
                "INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, TipoComprobante, PuntoVenta, "
                "NroComprobante, "
                "CuitEmisor, Item, PosicionArancelaria, NCM, Pais, Identificacion, Descripcion, ImporteNeto, "
                "TasaSinBene, CuotaSinBene, TasaConBene, CuotaConBene, VidaUtil, AnioAmorti, BeneficioSoli) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, '0000', ?8, ?9, ?10, '1', ?11, ?12, 10, ?12 / 10, 20, "
                "?12 / 5, 10, 5, ?12 * 0.175)"),
            key + QVariantList{
                      h.tipo, i.puntoVenta, h.numero, h.emisor,
                      QString::fromLatin1(tipo == QLatin1String("66") ? "84713012000B" : "000000000000"),
                      QString::fromLatin1(tipo == QLatin1String("01") ? "84581100" : "00000000"),
                      QString::fromLatin1(tipo == QLatin1String("01") ? "AR" : ""), i.descripcion, i.neto});
    }
    return result;
}

inline ::testing::AssertionResult fill(Database& db, const QVariantList& key) {
    auto result = ActiveApplication::storeHeader(
        db, {key.at(0).toDouble(), key.at(1).toString(), key.at(2).toString()}, header);
    if (result)
        result = run(
            db,
            QStringLiteral("INSERT INTO LocalizacionProyecto (CUIT, NroExpediente, RgMEP, Calle, "
                           "NroPuerta, Provincia, CodigoPostal, Localidad, Telefono, DescripcionProyecto) "
                           "VALUES (?1, ?2, ?3, 'AV. BELGRANO', '1200', '01', '1900', 'LA PLATA', "
                           "'02214445555', 'PLANTA DE BIODIESEL')"),
            key);
    if (result)
        result = addOperation(db, key, {"01", "05022021", "0002", "00000123", 30500010912.0, 1000},
                              {{"0002", "TORNO CNC", 300}, {"0002", "FRESADORA", 700}});
    if (result)
        result = addOperation(db, key, {"66", "10012021", "0000", "08073IC05001234P", 50000000016.0, 5000},
                              {{"0001", "CALDERA", 5000}});
    if (result)
        result = addOperation(
            db, key, {"67", "01022021", "0000", "00000000000000000123", key.first().toDouble(), 300.5},
            {{"0000", "ASESORIA TECNICA", 300.5}});
    return result;
}

}  // namespace CleanApplication
