#pragma once

#include "storage/ApplicationKey.h"
#include "storage/Database.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <gtest/gtest.h>

// Operations whose amortization plan is worked out by hand in the tests, stored as the item screens store
// them (quotas and benefit by the formula, a credit note's amounts negative), fiscal years closing in
// December:
//   voucher 01 0001-00000001 of 15/03/2021: TORNO, net 1000, 10 % for 10 years, 20 % for 5, benefit 175;
//   credit note 03 0001-00000002 of 20/04/2021: TORNO DEVUELTO, net -200, the same rates, benefit -35;
//   dispatch 21001IC04000001X of 10/01/2021: CALDERA, net 4000, 25 % for 4 years, 33.33 % for 3, benefit
//   349.86.
namespace WorkedPlan {

struct Item {
    QString descripcion;
    double neto;
    double tasaSin;
    double tasaCon;
    double vida;
    double anios;
    double beneficio;
};

struct Operation {
    QString tipo;
    QString fecha;  // ddmmyyyy
    QString puntoVenta;
    QString numero;
    double emisor;
    QList<Item> items;
};

inline const QList<Operation> operations = {
    {"01", "15032021", "0001", "00000001", 30500010912, {{"TORNO", 1000, 10, 20, 10, 5, 175}}},
    {"03", "20042021", "0001", "00000002", 30500010912, {{"TORNO DEVUELTO", -200, 10, 20, 10, 5, -35}}},
    {"66", "10012021", "0000", "21001IC04000001X", 50000000016, {{"CALDERA", 4000, 25, 33.33, 4, 3, 349.86}}},
};

inline ::testing::AssertionResult store(Database& db, const ApplicationKey& key, const Operation& operation) {
    const QVariantList keyValues = key.values();
    double total = 0;
    for (const Item& item : operation.items)
        total += item.neto;
    if (!db.run(QStringLiteral("INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, "
                               "FechaComprobante, PuntoVenta, NroComprobante, CuitEmisor, DenoEmisor, "
                               "ImpNetototal) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 'EMISOR SA', ?9)"),
                keyValues + QVariantList{operation.tipo, operation.fecha, operation.puntoVenta,
                                         operation.numero, operation.emisor, total}))
        return ::testing::AssertionFailure() << db.lastError().toStdString();
    int number = 0;
    for (const Item& item : operation.items) {
        // A dispatch item's number is kept in PuntoVenta.
        const QString puntoVenta = operation.tipo == QLatin1String("66")
                                       ? QStringLiteral("%1").arg(++number, 4, 10, QLatin1Char('0'))
                                       : operation.puntoVenta;
        if (!db.run(
                QStringLiteral(
                    "INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, TipoComprobante, PuntoVenta, "
                    "NroComprobante, CuitEmisor, Item, PosicionArancelaria, Identificacion, Descripcion, "
                    "ImporteNeto, TasaSinBene, CuotaSinBene, TasaConBene, CuotaConBene, VidaUtil, "
                    "AnioAmorti, BeneficioSoli) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, '0000', "
                    "'000000000000', '1', ?8, ?9, ?10, ?9 * ?10 / 100, ?11, ?9 * ?11 / 100, ?12, ?13, ?14)"),
                keyValues + QVariantList{operation.tipo, puntoVenta, operation.numero, operation.emisor,
                                         item.descripcion, item.neto, item.tasaSin, item.tasaCon, item.vida,
                                         item.anios, item.beneficio}))
            return ::testing::AssertionFailure() << db.lastError().toStdString();
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult storeAll(Database& db, const ApplicationKey& key) {
    for (const Operation& operation : operations)
        if (auto stored = store(db, key, operation); !stored)
            return stored;
    return ::testing::AssertionSuccess();
}

// The plan's lines as the batch tool prints them: fiscal year, kind, with, without, difference, deferred,
// running total. Worked by hand: the vouchers deduct 1000 - 200 = 800 net, 160 a year with the benefit for 5
// years against 80 a year without it for 10; the dispatch 1333.20 for 3 years against 1000 for 4, and its
// 3 x 33.33 % = 99.99 % leave 0.01 % of 4000 x 0.35 = 0.14 of the benefit never paid back.
inline const QStringList lines = {
    "2021\t7\t160.00\t80.00\t80.00\t28.00\t28.00",
    "2022\t7\t160.00\t80.00\t80.00\t28.00\t56.00",
    "2023\t7\t160.00\t80.00\t80.00\t28.00\t84.00",
    "2024\t7\t160.00\t80.00\t80.00\t28.00\t112.00",
    "2025\t7\t160.00\t80.00\t80.00\t28.00\t140.00",
    "2026\t7\t0.00\t80.00\t-80.00\t-28.00\t112.00",
    "2027\t7\t0.00\t80.00\t-80.00\t-28.00\t84.00",
    "2028\t7\t0.00\t80.00\t-80.00\t-28.00\t56.00",
    "2029\t7\t0.00\t80.00\t-80.00\t-28.00\t28.00",
    "2030\t7\t0.00\t80.00\t-80.00\t-28.00\t0.00",
    "2021\t71\t1333.20\t1000.00\t333.20\t116.62\t116.62",
    "2022\t71\t1333.20\t1000.00\t333.20\t116.62\t233.24",
    "2023\t71\t1333.20\t1000.00\t333.20\t116.62\t349.86",
    "2024\t71\t0.00\t1000.00\t-1000.00\t-350.00\t-0.14",
    "2021\tT\t1493.20\t1080.00\t413.20\t144.62\t144.62",
    "2022\tT\t1493.20\t1080.00\t413.20\t144.62\t289.24",
    "2023\tT\t1493.20\t1080.00\t413.20\t144.62\t433.86",
    "2024\tT\t160.00\t1080.00\t-920.00\t-322.00\t111.86",
    "2025\tT\t160.00\t80.00\t80.00\t28.00\t139.86",
    "2026\tT\t0.00\t80.00\t-80.00\t-28.00\t111.86",
    "2027\tT\t0.00\t80.00\t-80.00\t-28.00\t83.86",
    "2028\tT\t0.00\t80.00\t-80.00\t-28.00\t55.86",
    "2029\tT\t0.00\t80.00\t-80.00\t-28.00\t27.86",
    "2030\tT\t0.00\t80.00\t-80.00\t-28.00\t-0.14",
};

}  // namespace WorkedPlan
