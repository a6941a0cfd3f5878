/*
 * Test fixture for project-location tests. SetUp creates the active application through
 * ActiveApplication and opens ReferenceData on the same program folder. The helpers then build a
 * LocationService over that database and reference data for a chosen key, read its stored
 * locations back, or store further application headers for the same taxpayer.
 */
#pragma once

#include "application/Location.h"
#include "application/LocationService.h"
#include "storage/ApplicationKey.h"
#include "storage/ReferenceData.h"
#include "support/ActiveApplication.h"
#include "support/RecordingMessages.h"

#include <gtest/gtest.h>

#include <memory>

// A fresh program folder with its application database, the reference data and one application of the
// taxpayer, not yet generated, which the working context holds as the active one.
class LocationFixture : public ::testing::Test, protected ActiveApplication {
  protected:
    static constexpr double kCuit = 30711111110.0;

    void SetUp() override {
        ASSERT_TRUE(
            create({.taxpayer = {.cuit = "30711111110", .name = "PETROLERA DEL NORTE SOCIEDAD ANONIMA"},
                    .header = {.NroVerificador = "000000"}}));
        // ReferenceData uses the folder and database password that the application database uses,
        // so both read one program folder.
        referencias = std::make_unique<ReferenceData>(folder.path(), folder.settings().databasePassword);
    }

    static ApplicationKey key() {
        return {kCuit, QStringLiteral("S0100001232020"), QStringLiteral("00122020")};
    }
    // Shares kCuit with key() but differs in both expediente and RgMEP, so a test can keep two
    // applications of one taxpayer apart.
    static ApplicationKey otherKey() {
        return {kCuit, QStringLiteral("S0100004562021"), QStringLiteral("00342021")};
    }

    void addApplication(const ApplicationKey& k, const QString& verificador) {
        ASSERT_TRUE(storeHeader(k, {.NroVerificador = verificador}));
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

    // A new service is built on each call, so no state carries between calls except what is in the
    // database.
    LocationService service(const ApplicationKey& k = key()) { return LocationService(*db, *referencias, k); }

    // A failed read marks the test failed and returns an empty list, so the caller's own
    // comparisons still run.
    QList<Location> stored(const ApplicationKey& k = key()) {
        const Outcome<QList<Location>> rows = service(k).read();
        EXPECT_TRUE(rows.ok()) << rows.message().toStdString();
        return rows.ok() ? rows.value() : QList<Location>();
    }

    std::unique_ptr<ReferenceData> referencias;
};
