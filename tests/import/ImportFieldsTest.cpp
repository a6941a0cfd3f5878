#include "import/ImportFields.h"
#include "import/ImportSamples.h"

#include <gtest/gtest.h>

namespace {

TEST(FechaValida, AsWritten) {
    const struct {
        const char* date;
        bool valid;
    } cases[] = {
        {"29022000", true},  {"29022004", true}, {"29022001", false}, {"28022001", true},
        {"31042020", false}, {"30042020", true}, {"31122020", true},  {"01132020", false},
        {"01002020", false}, {"00052020", true}, {"00022001", true},  {"01011979", false},
        {"31121979", false}, {"01011980", true}, {"31122030", true},  {"01012031", false},
        {"32012020", false}, {"9901202", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportFields::FechaValida(QString::fromLatin1(c.date)), c.valid) << c.date;
}

// Dates compare as yyyymmdd numbers; a text that does not read so compares as 0.
TEST(ImportFields, ComparableDates) {
    const struct {
        const char* date;
        qint64 comparable;
    } cases[] = {
        {"31122020", 20201231}, {"01011980", 19800101}, {"00002020", 20200000}, {"", 0},
        {"        ", 0},        {"1/1/2020", 0},        {"9901202", 12020199},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportFields::fechaComparable(QString::fromLatin1(c.date)), c.comparable) << c.date;
}

TEST(ImportFields, NumericFieldsAreDigitsOnly) {
    EXPECT_EQ(ImportFields::numero(QStringLiteral("00120")), 120.0);
    for (const char* text : {"", " 12", "12 ", "-12", "+12", "1.5", "1,5", "١٢"})
        EXPECT_FALSE(ImportFields::numero(QString::fromUtf8(text))) << text;
}

TEST(ImportFields, CuitWithDashes) {
    EXPECT_EQ(ImportFields::cuitConGuiones(30712345671.0), QStringLiteral("30-71234567-1"));
    EXPECT_EQ(ImportFields::cuitConGuiones(712345671.0), QStringLiteral("00-71234567-1"));
}

}  // namespace
