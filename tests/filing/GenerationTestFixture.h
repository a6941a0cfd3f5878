#pragma once

#include "FilingFixture.h"

#include <QVariant>

// The filing fixture's application, with short ways to add the rows the generation figures count.
class GenerationTestFixture : public FilingFixture {
  protected:
    static constexpr double kEmisor = kCuitEmisor;

    void addLocationRow() { addPlainLocation(); }

    // An operation header: type, point of sale, number, issuer.
    void addHeaderRow(const QString& tipo, const QString& puntoVenta, const QString& numero,
                      double emisor = kEmisor) {
        addOperation(tipo, QStringLiteral("01022021"), puntoVenta, numero, emisor, QStringLiteral("EMISOR"),
                     1000);
    }

    // An item: type, point of sale, number, issuer, then quota without and with benefit and the benefit.
    void addItemRow(const QString& tipo, const QString& puntoVenta, const QString& numero,
                    double emisor = kEmisor, const QVariant& cuotaSin = 10.0, const QVariant& cuotaCon = 20.0,
                    const QVariant& beneficio = 10.0) {
        Item item;
        item.tipo = tipo;
        item.puntoVenta = puntoVenta;
        item.numero = numero;
        item.cuitEmisor = emisor;
        item.cuotaSin = cuotaSin;
        item.cuotaCon = cuotaCon;
        item.beneficio = beneficio;
        addItem(item);
    }

    // A voucher of type 01 with one item of the given figures.
    void addVoucherRow(const QString& numero, const QVariant& cuotaSin = 10.0,
                       const QVariant& cuotaCon = 20.0, const QVariant& beneficio = 10.0) {
        addHeaderRow(QStringLiteral("01"), QStringLiteral("0001"), numero);
        addItemRow(QStringLiteral("01"), QStringLiteral("0001"), numero, kEmisor, cuotaSin, cuotaCon,
                   beneficio);
    }
};
