#pragma once

#include "startup/ContextoTrabajo.h"
#include "storage/AbroBase.h"
#include "storage/ApplicationDatabase.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

// A fresh program folder and temporary folder, the application database with one original application not yet
// generated, and the working context holding it as the active one. Locations, operations and items go
// straight into their tables.
class GenerationTestFixture : public ::testing::Test {
  protected:
    static constexpr double kCuit = 30711111110.0;
    static constexpr double kEmisor = 30500000007.0;

    void SetUp() override {
        QString error;
        ASSERT_TRUE(ApplicationDatabase::ensureCreated(folder.path(), folder.settings(), &error))
            << error.toStdString();
        db = AbroBase(ApplicationDatabase::pathIn(folder.path()), folder.settings(), &error);
        ASSERT_TRUE(db) << error.toStdString();
        temporal = QDir(folder.hostFolder()).filePath(QStringLiteral("temporal"));
        ASSERT_TRUE(QDir().mkpath(temporal));
        contexto.CarpetaAplicacion = folder.path() + QLatin1Char('/');
        contexto.CarpetaTemporal = temporal + QLatin1Char('/');
        contexto.CuitInformante = kCuit;
        contexto.ApynInformante = QStringLiteral("Petrolera Ñandú S.A.");
        contexto.DomicilioFiscal = QStringLiteral("Av. Corrientes 1234 - CABA");
        contexto.BaseAplicacion = db.get();
        contexto.NroExpedienteActivo = key().NroExpediente;
        contexto.RgMEPActivo = key().RgMEP;
        contexto.SecuenciaActiva = QStringLiteral("00");
        contexto.FechaPresentacionActiva = QStringLiteral("20210310");
        contexto.NroVerificadorActivo = QStringLiteral("000000");
        contexto.NroPresentacion = QStringLiteral("0");
        run(QStringLiteral(
                "INSERT INTO Cabecera (CUIT, NroExpediente, RgMEP, MarcaTC, MarcaPromovido, "
                "MarcaExportador, MarcaPyme, Secuencia, FechaPresentacion, NroVerificador, "
                "TipoInversion) VALUES (?1, ?2, ?3, '2', 'S', 'S', 'N', '00', '10032021', '000000', 'A')"),
            key().values());
    }
    void TearDown() override {
        if (contexto.BaseAplicacion == db.get())
            contexto.BaseAplicacion = nullptr;
    }

    static ApplicationKey key() {
        return {kCuit, QStringLiteral("S0100001232020"), QStringLiteral("00122020")};
    }

    void addLocation() {
        run(QStringLiteral(
                "INSERT INTO LocalizacionProyecto (CUIT, NroExpediente, RgMEP, Calle, NroPuerta, "
                "Provincia, CodigoPostal, Localidad, Telefono, DescripcionProyecto) VALUES (?1, ?2, ?3, "
                "'AV. BELGRANO', '1200', '01', '1900', 'LA PLATA', '02214445555', 'PLANTA')"),
            key().values());
    }

    // An operation header: type, point of sale, number, issuer.
    void addHeader(const QString& tipo, const QString& puntoVenta, const QString& numero,
                   double emisor = kEmisor) {
        run(QStringLiteral(
                "INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, FechaComprobante, "
                "PuntoVenta, NroComprobante, CuitEmisor, DenoEmisor, ImpNetototal) "
                "VALUES (?1, ?2, ?3, ?4, '01022021', ?5, ?6, ?7, 'EMISOR', 1000)"),
            key().values() + QVariantList{tipo, puntoVenta, numero, emisor});
    }

    // An item: type, point of sale, number, issuer, then quota without and with benefit and the benefit.
    void addItem(const QString& tipo, const QString& puntoVenta, const QString& numero,
                 double emisor = kEmisor, const QVariant& cuotaSin = 10.0, const QVariant& cuotaCon = 20.0,
                 const QVariant& beneficio = 10.0) {
        run(QStringLiteral("INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, TipoComprobante, PuntoVenta, "
                           "NroComprobante, CuitEmisor, Item, CuotaSinBene, CuotaConBene, BeneficioSoli) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, '0000', ?8, ?9, ?10)"),
            key().values() + QVariantList{tipo, puntoVenta, numero, emisor, cuotaSin, cuotaCon, beneficio});
    }

    // A voucher of type 01 with one item of the given figures.
    void addVoucher(const QString& numero, const QVariant& cuotaSin = 10.0, const QVariant& cuotaCon = 20.0,
                    const QVariant& beneficio = 10.0) {
        addHeader(QStringLiteral("01"), QStringLiteral("0001"), numero);
        addItem(QStringLiteral("01"), QStringLiteral("0001"), numero, kEmisor, cuotaSin, cuotaCon, beneficio);
    }

    void run(const QString& sql, const QVariantList& values = {}) {
        ASSERT_TRUE(db->run(sql, values)) << db->lastError().toStdString();
    }

    TempProgramFolder folder;
    std::unique_ptr<Database> db;
    QString temporal;
    ContextoTrabajo contexto;
};
