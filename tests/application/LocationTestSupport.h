#pragma once

#include "application/Location.h"
#include "application/LocationService.h"
#include "startup/ContextoTrabajo.h"
#include "storage/AbroBase.h"
#include "storage/ApplicationDatabase.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/ReferenceData.h"
#include "support/RecordingMessages.h"
#include "support/Succeeded.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <memory>

// A fresh program folder with its application database, the reference data and one application of the
// taxpayer, not yet generated, which the working context holds as the active one.
class LocationFixture : public ::testing::Test {
  protected:
    static constexpr double kCuit = 30711111110.0;

    void SetUp() override {
        ASSERT_TRUE(
            succeeded(ApplicationDatabase::ensureCreated(folder.path(), folder.settings().databasePassword)));
        auto opened =
            AbroBase(ApplicationDatabase::pathIn(folder.path()), folder.settings().databasePassword);
        ASSERT_TRUE(succeeded(opened));
        db = std::move(opened.value());
        referencias = std::make_unique<ReferenceData>(folder.path(), folder.settings());
        addApplication(key(), QStringLiteral("000000"));
        context.CuitInformante = kCuit;
        context.ApynInformante = QStringLiteral("PETROLERA DEL NORTE SOCIEDAD ANONIMA");
        context.NroExpedienteActivo = key().NroExpediente;
        context.RgMEPActivo = key().RgMEP;
        context.BaseAplicacion = db.get();
    }

    static ApplicationKey key() {
        return {kCuit, QStringLiteral("S0100001232020"), QStringLiteral("00122020")};
    }
    static ApplicationKey otherKey() {
        return {kCuit, QStringLiteral("S0100004562021"), QStringLiteral("00342021")};
    }

    void addApplication(const ApplicationKey& k, const QString& verificador) {
        ASSERT_TRUE(
            db->run(QStringLiteral("INSERT INTO Cabecera (CUIT, NroExpediente, RgMEP, MarcaTC, Secuencia, "
                                   "NroVerificador) VALUES (?1, ?2, ?3, '1', '00', ?4)"),
                    k.values() + QVariantList{verificador}))
            << db->lastError().toStdString();
    }

    // A location that passes every check: Buenos Aires (01, letter B).
    static Location valid() {
        Location l;
        l.calle = QStringLiteral("Av. Belgrano");
        l.nroPuerta = QStringLiteral("1200");
        l.piso = QStringLiteral("3");
        l.dptoOf = QStringLiteral("B");
        l.provincia = QStringLiteral("01");
        l.codigoPostal = QStringLiteral("1900");
        l.localidad = QStringLiteral("La Plata");
        l.telefono = QStringLiteral("02214445555");
        l.descripcion = QStringLiteral("Planta de biodiésel");
        return l;
    }

    LocationService service(const ApplicationKey& k = key()) { return LocationService(*db, *referencias, k); }

    QList<Location> stored(const ApplicationKey& k = key()) {
        const LocationService::Stored rows = service(k).read();
        EXPECT_TRUE(rows.ok()) << rows.error.toStdString();
        return rows.rows;
    }

    TempProgramFolder folder;
    std::unique_ptr<Database> db;
    std::unique_ptr<ReferenceData> referencias;
    ContextoTrabajo context;
};
