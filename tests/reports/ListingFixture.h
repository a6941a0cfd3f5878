#pragma once

#include "platform/Settings.h"
#include "storage/ApplicationKey.h"
#include "support/ActiveApplication.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

// A program folder with the report templates, a fresh application database and a working context whose active
// application is `primera` (a second one, `segunda`, is generated); operations are added straight into
// Rubro7Cab and Rubro7Det.
class ListingFixture : public ::testing::Test, protected ActiveApplication {
  protected:
    struct Item {
        QString item;
        QString descripcion;
        double importe = 0;
        QString puntoVenta;  // empty: the header's
        QString posicion;
        QString pais;
    };
    static Item item(const QString& numero, const QString& descripcion, double importe,
                     const QString& puntoVenta = {}, const QString& posicion = {}, const QString& pais = {}) {
        return {numero, descripcion, importe, puntoVenta, posicion, pais};
    }

    void SetUp() override;

    void addOperacion(const ApplicationKey& clave, const QString& tipo, const QString& fecha,
                      const QString& puntoVenta, const QString& numero, const QString& deno,
                      const QList<Item>& items, double cuitEmisor = 30500010912);

    // Values of Rubro7, one text per row: the given columns joined by "|", in storage order.
    QStringList rubro7(const QString& columns);
    // The text of each page of the report of kind `tipo` written as a PDF.
    QStringList reportPages(const QString& tipo, const QString& cCuit = {});

    Settings settings;
    const ApplicationKey primera{20123456786, QStringLiteral("S0100001232020"), QStringLiteral("00122020")};
    const ApplicationKey segunda{20123456786, QStringLiteral("S0100004562021"), QStringLiteral("00342021")};
};
