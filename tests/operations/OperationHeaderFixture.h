/*
 * Builds the shared state for the operation-header tests: SetUp creates the active application
 * with a long taxpayer name and a filing date, then copies the folder's settings, and the screens
 * and checks read context, settings and messages from here. The static builders give one accepted
 * voucher, dispatch and deposit entry. The store helpers write rows straight into the header and
 * item tables under the application's key.
 */
#pragma once

#include "operations/OperationHeader.h"
#include "support/ActiveApplication.h"
#include "support/RecordingMessages.h"

#include <QVariantList>

#include <gtest/gtest.h>

// The active application, its filing date 15/06/2020, and entries that every kind's rules accept.
class OperationHeaderFixture : public ::testing::Test, protected ActiveApplication {
  protected:
    // Held as a double like the issuer CUITs the store helpers bind; eleven digits fit a double
    // exactly.
    static constexpr double kTaxpayer = 20123456786;
    static inline const QString kSupplier = QStringLiteral("30712345671");
    static inline const QString kCountry = QStringLiteral("50000000016");

    void SetUp() override {
        // A name longer than the 40 characters an issuer's name keeps.
        ASSERT_TRUE(create({.taxpayer = {.name = "COOPERATIVA AGRICOLA Y GANADERA DEL SUDOESTE LIMITADA"},
                            .header = {.FechaPresentacion = "15062020"}}));
        // Reached only if create succeeded, since an ASSERT failure returns from SetUp before this
        // line.
        settings = folder.settings();
    }

    OperationHeaderContext headerContext() const { return OperationHeaderContext::from(context); }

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

    // The statement binds key().values() to ?1 to ?3, so the key must yield CUIT, NroExpediente
    // and RgMEP in that order; tipo, numero and the issuer follow as ?4 to ?6, with date, point of
    // sale 0001, name and amount fixed. ASSERT here returns only from this helper, so the calling
    // test goes on after a failed insert.
    void storeHeader(const QString& tipo, const QString& numero, double cuitEmisor = 30712345671.0) {
        ASSERT_TRUE(
            db->run(QStringLiteral("INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, "
                                   "FechaComprobante, PuntoVenta, NroComprobante, CuitEmisor, DenoEmisor, "
                                   "ImpNetototal) VALUES (?1, ?2, ?3, ?4, '01012020', '0001', ?5, ?6, "
                                   "'EMISOR', 100)"),
                    key().values() + QVariantList{tipo, numero, cuitEmisor}))
            << db->lastError().toStdString();
    }

    // Like storeHeader, with the point of sale bound as well and the item fixed at 000.
    void storeItem(const QString& tipo, const QString& puntoVenta, const QString& numero,
                   double cuitEmisor = 30712345671.0) {
        ASSERT_TRUE(
            db->run(QStringLiteral("INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, TipoComprobante, "
                                   "PuntoVenta, NroComprobante, CuitEmisor, Item, Descripcion) VALUES "
                                   "(?1, ?2, ?3, ?4, ?5, ?6, ?7, '000', 'BIEN')"),
                    key().values() + QVariantList{tipo, puntoVenta, numero, cuitEmisor}))
            << db->lastError().toStdString();
    }

    Settings settings;
    RecordingMessages messages;
};
