#pragma once

#include "operations/OperationHeader.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Database.h"
#include "support/RecordingMessages.h"
#include "support/Succeeded.h"
#include "support/TempProgramFolder.h"

#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

// A fresh application database with one active application whose filing date is 15/06/2020, and entries
// that every kind's rules accept.
class OperationHeaderFixture : public ::testing::Test {
  protected:
    static constexpr double kTaxpayer = 20123456786;
    static inline const QString kSupplier = QStringLiteral("30712345671");
    static inline const QString kCountry = QStringLiteral("50000000016");

    void SetUp() override {
        settings = folder.settings();
        auto opened = ApplicationDatabase::CreoBase(ApplicationDatabase::pathIn(folder.path()),
                                                    settings.databasePassword);
        ASSERT_TRUE(succeeded(opened));
        db = std::move(opened.value());
        contexto.CarpetaAplicacion = folder.path() + QLatin1Char('/');
        contexto.CarpetaHost = folder.hostFolder() + QLatin1Char('/');
        contexto.CuitInformante = kTaxpayer;
        contexto.ApynInformante = QStringLiteral("COOPERATIVA AGRICOLA Y GANADERA DEL SUDOESTE LIMITADA");
        contexto.NroExpedienteActivo = QStringLiteral("S0100001232020");
        contexto.RgMEPActivo = QStringLiteral("00122020");
        contexto.FechaPresentacionActiva = QStringLiteral("20200615");
        contexto.SeparadorDecimal = QLatin1Char(',');
        contexto.SeparadorMiles = QLatin1Char('.');
        contexto.BaseAplicacion = db.get();
    }

    OperationHeaderContext context() const { return OperationHeaderContext::from(contexto); }

    static OperationHeaderEntry voucher() {
        OperationHeaderEntry e;
        e.tipo = QStringLiteral("01-FACTURAS A");
        e.fecha = QStringLiteral("10/03/2020");
        e.puntoVenta = QStringLiteral("1");
        e.numero = QStringLiteral("123");
        e.cuit = kSupplier;
        e.denominacion = QStringLiteral("Acme sociedad anónima");
        e.importe = QStringLiteral("1500,25");
        return e;
    }

    // 08073IC05001234 expects the letter P.
    static OperationHeaderEntry dispatch() {
        OperationHeaderEntry e;
        e.anio = QStringLiteral("08");
        e.aduana = QStringLiteral("073");
        e.destinacion = QStringLiteral("IC05");
        e.registro = QStringLiteral("001234");
        e.verificador = QStringLiteral("P");
        e.fecha = QStringLiteral("20/05/2020");
        e.cuit = kCountry;
        e.denominacion = QStringLiteral("Proveedor uruguayo");
        e.importe = QStringLiteral("2000");
        return e;
    }

    static OperationHeaderEntry deposit() {
        OperationHeaderEntry e;
        e.deposito = QStringLiteral("123");
        e.fecha = QStringLiteral("01/04/2020");
        e.importe = QStringLiteral("300,5");
        return e;
    }

    QVariantList key() const { return {kTaxpayer, contexto.NroExpedienteActivo, contexto.RgMEPActivo}; }

    void storeHeader(const QString& tipo, const QString& numero, double cuitEmisor = 30712345671.0) {
        ASSERT_TRUE(
            db->run(QStringLiteral("INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, "
                                   "FechaComprobante, PuntoVenta, NroComprobante, CuitEmisor, DenoEmisor, "
                                   "ImpNetototal) VALUES (?1, ?2, ?3, ?4, '01012020', '0001', ?5, ?6, "
                                   "'EMISOR', 100)"),
                    key() + QVariantList{tipo, numero, cuitEmisor}))
            << db->lastError().toStdString();
    }

    void storeItem(const QString& tipo, const QString& puntoVenta, const QString& numero,
                   double cuitEmisor = 30712345671.0) {
        ASSERT_TRUE(
            db->run(QStringLiteral("INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, TipoComprobante, "
                                   "PuntoVenta, NroComprobante, CuitEmisor, Item, Descripcion) VALUES "
                                   "(?1, ?2, ?3, ?4, ?5, ?6, ?7, '000', 'BIEN')"),
                    key() + QVariantList{tipo, puntoVenta, numero, cuitEmisor}))
            << db->lastError().toStdString();
    }

    qint64 count(const QString& table, const QString& condition = QStringLiteral("1 = 1"),
                 const QVariantList& values = {}) {
        return db->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, condition), values)
            .toLongLong();
    }

    TempProgramFolder folder;
    Settings settings;
    std::unique_ptr<Database> db;
    RecordingMessages messages;
    ContextoTrabajo contexto;
};
