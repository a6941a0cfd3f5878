/*
 * Checks that ApplicationKeyText::parse accepts an application key in its plain form or its
 * separated form, normalises both to the same NroExpediente and RgMEP, and returns no value for
 * any malformed text.
 */
#include "application/ApplicationKeyText.h"

#include <gtest/gtest.h>

namespace {

TEST(ApplicationKeyText, ReadsThePlainAndTheSeparatedForms) {
    struct Case {
        const char* text;
        const char* nroExpediente;  // empty: not a key
        const char* rgMEP;
    };
    // Accepted separated forms may be lower case, padded with blanks or carry short numbers. For
    // example, "s01-123-2020:12/2020" zero-fills 123 to seven digits and 12 to four digits. Rows
    // with an empty expected key must be refused: a 13-character plain form, another prefix, an
    // eight-digit number, mixed forms, a two-digit year, non-ASCII digits and empty text.
    const Case cases[] = {
        {"S0100001232020:00122020", "S0100001232020", "00122020"},
        {"S01-0000123-2020:0012/2020", "S0100001232020", "00122020"},
        {"s01-123-2020:12/2020", "S0100001232020", "00122020"},
        {" S0100001232020:00122020 ", "S0100001232020", "00122020"},
        {"S0100001232020", "", ""},
        {"S010000123202:00122020", "", ""},
        {"S0200001232020:00122020", "", ""},
        {"S01-00001234-2020:0012/2020", "", ""},
        {"S01-0000123-2020:00122020", "", ""},
        {"S01-0000123-20:0012/2020", "", ""},
        {"S01-٠٠٠0123-2020:0012/2020", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // The text is read as UTF-8 because one row holds characters outside Latin-1.
        const std::optional<ApplicationKeyText> key = ApplicationKeyText::parse(QString::fromUtf8(c.text));
        const QString expected = QString::fromLatin1(c.nroExpediente);
        // This is an ASSERT, not an EXPECT, because the lines below dereference the key.
        ASSERT_EQ(key.has_value(), !expected.isEmpty()) << c.text;
        if (key) {
            EXPECT_EQ(key->NroExpediente, expected) << c.text;
            EXPECT_EQ(key->RgMEP, QString::fromLatin1(c.rgMEP)) << c.text;
            // Every accepted row names the same key, so each one must display as the one canonical
            // separated form.
            EXPECT_EQ(key->display(), QStringLiteral("S01-0000123-2020:0012/2020"));
        }
    }
}

}  // namespace
