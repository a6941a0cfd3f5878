/*
 * Checks the helpers the import applies to text cut from fixed-width records. It covers date
 * validity, dates turned into sortable numbers, digit-only numbers, the dashed form of a CUIT, and
 * how a record design cuts a line into a list of fields that is reused across lines.
 */
#include "import/ImportFields.h"
#include "import/ImportSamples.h"
#include "import/RecordDesign.h"

#include <gtest/gtest.h>

namespace {

// Per these cases, a valid date is an eight-character ddmmyyyy text with a year from 1980 to 2030,
// a month from 01 to 12 and a day within that month, with leap years counted; a day of 00 also
// passes.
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
    // The year comes from the last four characters, the month from the third and fourth and the
    // day from the first two. So the seven-character "9901202" reads as 1202, 01 and 99, giving
    // 12020199.
    for (const auto& c : cases)
        EXPECT_EQ(ImportFields::fechaComparable(QString::fromLatin1(c.date)), c.comparable) << c.date;
}

TEST(ImportFields, NumericFieldsAreDigitsOnly) {
    EXPECT_EQ(ImportFields::numero(QStringLiteral("00120")), 120.0);
    // Leading zeros are dropped, so "00120" gives 120. A sign, a blank, a separator, a non-ASCII
    // digit or an empty text gives no number at all.
    for (const char* text : {"", " 12", "12 ", "-12", "+12", "1.5", "1,5", "١٢"})
        EXPECT_FALSE(ImportFields::numero(QString::fromUtf8(text))) << text;
}

// Every line is cut into the same list; a field someone still holds keeps what it was cut as.
TEST(RecordDesign, CutsEachLineIntoTheSameList) {
    // Each field is given as number, start and length, counting from 1: field 3 starts at
    // character 9 and takes five characters, IJKLM.
    const RecordDesign design = RecordDesign::fromFields({{1, 1, 3}, {2, 4, 2}, {3, 9, 5}});
    QStringList fields;
    ASSERT_TRUE(design.cut(QStringLiteral("ABCDEFGHIJKLMN"), 3, &fields));
    EXPECT_EQ(fields, (QStringList{"ABC", "DE", "IJKLM"}));
    const QString held = fields.at(0);
    // A line shorter than the design cuts the field it reaches short, so field 2 gets only "W".
    ASSERT_TRUE(design.cut(QStringLiteral("XYZW"), 3, &fields));
    EXPECT_EQ(fields, (QStringList{"XYZ", "W", ""}));
    // A field entirely past the line's end becomes a null string, not merely an empty one.
    EXPECT_TRUE(fields.at(2).isNull());
    EXPECT_EQ(held, QStringLiteral("ABC"));
    // The count asked for sets the list's size, so asking for 2 drops the third entry left from
    // the previous cut.
    ASSERT_TRUE(design.cut(QStringLiteral("XYZ"), 2, &fields));
    EXPECT_EQ(fields, (QStringList{"XYZ", ""}));
    EXPECT_TRUE(fields.at(1).isNull());
    // Asking for more fields than the design has, 4 of 3, fails and leaves the list exactly as it
    // was.
    EXPECT_FALSE(design.cut(QStringLiteral("ABCDEFGHIJKLMN"), 4, &fields));
    EXPECT_EQ(fields, (QStringList{"XYZ", ""}));
}

TEST(ImportFields, CuitWithDashes) {
    // The 11 digits are split 2, 8 and 1. A shorter number is first padded with zeros to 11
    // digits, so 712345671 becomes 00712345671.
    EXPECT_EQ(ImportFields::cuitConGuiones(30712345671.0), QStringLiteral("30-71234567-1"));
    EXPECT_EQ(ImportFields::cuitConGuiones(712345671.0), QStringLiteral("00-71234567-1"));
}

}  // namespace
