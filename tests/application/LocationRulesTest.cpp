/*
 * Tests the free validation functions behind a location. ValidoCodigoPostal checks a postal code
 * against a province letter, and SoloLetras checks for letters only. ValidoDato checks one field
 * of a given kind and, for postal codes, looks up the province's letter in a ReferenceData built
 * from a temporary program folder. formatoMiles formats the error number shown when that look-up
 * fails.
 */
#include "application/LocationRules.h"
#include "storage/ReferenceData.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ValidoCodigoPostal, FourDigitAndEightCharacterFormsInTheRangeOfTheLetter) {
    struct Case {
        const char* letra;
        const char* codigo;
        bool valido;
    };
    // Codes are trimmed, and the letter matches in any case. Letter C takes four digits from 1000
    // to 1599, and any other letter takes 1600 on. The eight-character form is the letter, then
    // four digits in that range, then three letters, where Ñ counts as a letter. For example,
    // "C1425ABC" under C passes, and "C1700ABC" fails on its digits. A blank or empty letter takes
    // only the four-digit form from 1600.
    const Case cases[] = {
        {"C", "1425", true},      {"C", "1700", false},     {"B", "1700", true},
        {"C", "0999", false},     {"B", "0999", false},     {"C", "142", false},
        {"C", "14250", false},    {"C", "1000", true},      {"C", "1599", true},
        {"C", "1600", false},     {"B", "1599", false},     {"B", "1600", true},
        {"C", " 1425 ", true},    {"c", "1425", true},      {"C", "", false},
        {"C", "   ", false},      {" ", "1600", true},      {" ", "1599", false},
        {" ", "C1425ABC", false}, {"", "1700", true},       {"C", "C1425ABC", true},
        {"C", "c1425abc", true},  {"C", "B1425ABC", false}, {"C", "C1425AB1", false},
        {"C", "C14A5ABC", false}, {"C", "C1425AB", false},  {"C", "C1425ABCD", false},
        {"C", "C1700ABC", false}, {"B", "B1700ABC", true},  {"B", "B1599ABC", false},
        {"B", "B1900ÑAB", true},  {"B", "B19 0ABC", false}, {"X", "X5000ABC", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValidoCodigoPostal(QString::fromUtf8(c.letra), QString::fromUtf8(c.codigo)), c.valido)
            << "letter '" << c.letra << "', code '" << c.codigo << "'";
    }
}

// Only A to Z and ñ or Ñ count. Accented vowels, digits and blanks fail, and so does empty text.
TEST(SoloLetras, LettersAToZAndEnyeInAnyCaseOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"ABC", true},  {"abc", true},  {"ñÑz", true},  {"", false},
        {"AB1", false}, {"A B", false}, {"ÁBC", false},
    };
    for (const auto& [texto, letras] : cases)
        EXPECT_EQ(SoloLetras(QString::fromUtf8(texto)), letras) << texto;
}

TEST(ValidoDato, EachKindWithItsMessage) {
    // The temporary folder supplies the reference file and the database password that
    // ReferenceData opens it with.
    TempProgramFolder folder;
    const ReferenceData referencias(folder.path(), folder.settings().databasePassword);
    struct Case {
        TipoDato tipo;
        const char* valor;
        const char* provincia;
        const char* mensaje;  // empty: accepted
    };
    // From the messages below, province 01 has letter B, 00 has C, 03 has X and 99 has a blank
    // letter. Codes 77 and XX are unknown. Only postal codes use the province; other kinds only
    // check that the value is not blank.
    const Case cases[] = {
        {TipoDato::Calle, "", "", "El campo Calle debe ser informado"},
        {TipoDato::Calle, "   ", "", "El campo Calle debe ser informado"},
        {TipoDato::Calle, "Mitre", "", ""},
        {TipoDato::NroPuerta, " ", "", "El campo Nº de Puerta debe ser informado"},
        {TipoDato::NroPuerta, "S/N", "", ""},
        {TipoDato::Provincia, "", "", "El campo Provincia debe ser informado"},
        {TipoDato::Provincia, "01", "", ""},
        {TipoDato::CodigoPostal, "  ", "01", "Debe ingresar el Código Postal"},
        {TipoDato::CodigoPostal, "1900", "77", "Provincia inexiste"},
        {TipoDato::CodigoPostal, "1900", "XX", "Provincia inexiste"},
        {TipoDato::CodigoPostal, "1425", "01",
         "El Código Postal es erróneo: en esta provincia comienza con la letra B, seguida de 4 dígitos desde "
         "1600 y 3 letras (por ejemplo B1900ABC), o son solo los 4 dígitos."},
        {TipoDato::CodigoPostal, "1900", "01", ""},
        {TipoDato::CodigoPostal, "1425", "00", ""},
        {TipoDato::CodigoPostal, "C1425ABC", "00", ""},
        {TipoDato::CodigoPostal, "X5000ABC", "03", ""},
        {TipoDato::CodigoPostal, "B5000ABC", "03",
         "El Código Postal es erróneo: en esta provincia comienza con la letra X, seguida de 4 dígitos desde "
         "1600 y 3 letras (por ejemplo X1900ABC), o son solo los 4 dígitos."},
        // Code 99 has a blank letter: only the four-digit form from 1600 on.
        {TipoDato::CodigoPostal, "1600", "99", ""},
        {TipoDato::CodigoPostal, "1425", "99",
         "El Código Postal es erróneo: en esta provincia son 4 dígitos desde 1600."},
        {TipoDato::CodigoPostal, "C1425ABC", "99",
         "El Código Postal es erróneo: en esta provincia son 4 dígitos desde 1600."},
        {TipoDato::Localidad, "", "", "El campo Localidad debe ser informado"},
        {TipoDato::Telefono, "  ", "", "El campo Teléfono debe ser informado"},
        {TipoDato::Descripcion, "", "", "El campo Descripción del Proyecto debe ser informado"},
        {TipoDato::Descripcion, "Planta", "", ""},
    };
    for (const Case& c : cases) {
        const DatoValidado dato =
            ValidoDato(c.tipo, QString::fromUtf8(c.valor), QString::fromLatin1(c.provincia), referencias);
        const QString esperado = QString::fromUtf8(c.mensaje);
        // A value is accepted exactly when the message is empty, so both fields are checked in
        // every row.
        EXPECT_EQ(dato.ok, esperado.isEmpty()) << int(c.tipo) << " '" << c.valor << "' " << c.provincia;
        EXPECT_EQ(dato.message, esperado) << int(c.tipo) << " '" << c.valor << "' " << c.provincia;
    }
}

// Without the reference file the province look-up fails. ValidoDato then refuses the code and
// shows the failure text with its number in parentheses.
TEST(ValidoDato, AFailedProvinceLookUpCountsAsWrongAndSaysWhy) {
    TempProgramFolder folder;
    // The removal must succeed; otherwise the look-up would not fail and the test would prove
    // nothing.
    ASSERT_TRUE(QFile::remove(folder.file(QString::fromLatin1(ReferenceData::FileName))));
    const ReferenceData referencias(folder.path(), folder.settings().databasePassword);
    const Outcome<ReferenceData::Province> lookup = referencias.LetraProvincia(QStringLiteral("01"));
    ASSERT_TRUE(lookup.failed());

    const DatoValidado dato =
        ValidoDato(TipoDato::CodigoPostal, QStringLiteral("1900"), QStringLiteral("01"), referencias);
    EXPECT_FALSE(dato.ok);
    EXPECT_EQ(dato.message,
              lookup.failure().text + QStringLiteral(" (") + formatoMiles(lookup.failure().number) + ")");
    // Code 99 needs no look-up.
    EXPECT_TRUE(
        ValidoDato(TipoDato::CodigoPostal, QStringLiteral("1900"), QStringLiteral("99"), referencias).ok);
}

// Zero gives an empty string, not "0". Otherwise digits are grouped by threes with commas and the
// sign is kept; for example, -1234567 gives "-1,234,567".
TEST(ThousandsFormat, GroupsThousandsAndWritesNothingForZero) {
    EXPECT_EQ(formatoMiles(0), QString());
    EXPECT_EQ(formatoMiles(14), QStringLiteral("14"));
    EXPECT_EQ(formatoMiles(3021), QStringLiteral("3,021"));
    EXPECT_EQ(formatoMiles(-1234567), QStringLiteral("-1,234,567"));
}

}  // namespace
