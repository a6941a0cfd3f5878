#pragma once

#include "import/ImportApplication.h"
#include "import/RecordOutcome.h"
#include "import/ReferenceLookups.h"
#include "storage/ReferenceData.h"
#include "support/TempProgramFolder.h"

#include <QList>
#include "import/ImportSamples.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// The record checks of one kind over the built reference database, with the fixture's application.
class RecordChecksFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        reference = std::make_unique<ReferenceData>(folder.path(), folder.settings().databasePassword);
        ASSERT_TRUE(reference->keepOpen().ok());
        lookups = std::make_unique<ReferenceLookups>(*reference, IdentifierChecks::CuitExceptionLookup{});
        application.key = {20123456786.0, QStringLiteral("S0100001232020"), QStringLiteral("00122020")};
        application.fechaPresentacion = QStringLiteral("20200615");
        application.tipoInversion = QStringLiteral("A");
        application.separadorDecimal = QLatin1Char(',');
    }

    // One row of a table of records broken in one field.
    struct Case {
        const char* name;
        int orden;             // the field broken
        const char* value;     // its text as cut
        QStringList expected;  // every finding, in order
    };

    TempProgramFolder folder;
    std::unique_ptr<ReferenceData> reference;
    std::unique_ptr<ReferenceLookups> lookups;
    ImportApplication application;
};
