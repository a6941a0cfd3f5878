#pragma once

#include "platform/Settings.h"
#include "storage/ApplicationKey.h"
#include "support/ActiveApplication.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

// A program folder with the report templates, a fresh application database and a working context whose active
// application is `firstKey` (a second one, `secondKey`, is generated); operations are added straight into
// Rubro7Cab and Rubro7Det.
class ListingFixture : public ::testing::Test, protected ActiveApplication {
  protected:
    struct Item {
        QString item;
        QString description;
        double amount = 0;
        QString pointOfSale;  // empty: the header's
        QString position;
        QString country;
    };
    static Item item(const QString& number, const QString& description, double amount,
                     const QString& pointOfSale = {}, const QString& position = {},
                     const QString& country = {}) {
        return {number, description, amount, pointOfSale, position, country};
    }

    void SetUp() override;

    void addOperation(const ApplicationKey& key, const QString& type, const QString& date,
                      const QString& pointOfSale, const QString& number, const QString& issuerName,
                      const QList<Item>& items, double cuitEmisor = 30500010912);

    // Values of Rubro7, one text per row: the given columns joined by "|", in storage order.
    QStringList rubro7(const QString& columns);
    // The text of each page of the report of kind `kind` written as a PDF.
    QStringList reportPages(const QString& kind, const QString& cCuit = {});

    Settings settings;
    const ApplicationKey firstKey{20123456786, QStringLiteral("S0100001232020"), QStringLiteral("00122020")};
    const ApplicationKey secondKey{20123456786, QStringLiteral("S0100004562021"), QStringLiteral("00342021")};
};
