/*
 * Tests the location service through LocationFixture. service(key) works on one application,
 * valid() gives a location that passes every check, stored(key) reads back its rows, and db gives
 * direct SQL. save validates in a fixed order and returns a refusal holding the message and the
 * object name of the widget to focus. Otherwise it inserts the application's single row or updates
 * it, upper-casing some fields. remove deletes every row of the key. Database errors are reported
 * without any change, and applicationOpen decides whether an application may be edited.
 */
#include "LocationTestSupport.h"

#include <functional>

namespace {

TEST_F(LocationFixture, AcceptChecksInOrderWithMessageAndFocus) {
    struct Case {
        const char* name;
        std::function<void(Location&)> change;
        const char* message;
        const char* field;
    };
    // The field names match the screen's widget names, so a refusal can move focus to them. The
    // checks run in this order: street, door, province, postal code, locality, telephone and
    // description, followed by format rules. An unknown province is found during the postal-code
    // check, so it focuses txtCodPos.
    const Case cases[] = {
        {"street empty", [](Location& l) { l.calle.clear(); }, "El campo Calle debe ser informado",
         "txtCalle"},
        {"street blanks", [](Location& l) { l.calle = "   "; }, "El campo Calle debe ser informado",
         "txtCalle"},
        {"door", [](Location& l) { l.nroPuerta = " "; }, "El campo Nº de Puerta debe ser informado",
         "txtNuro"},
        {"no province", [](Location& l) { l.provincia.clear(); }, "Debe indicar la Provincia.",
         "cmbProvincia"},
        {"postal code", [](Location& l) { l.codigoPostal = " "; }, "Debe ingresar el Código Postal",
         "txtCodPos"},
        {"unknown province", [](Location& l) { l.provincia = "77"; }, "Provincia inexiste", "txtCodPos"},
        {"wrong postal code", [](Location& l) { l.codigoPostal = "1425"; },
         "El Código Postal es erróneo: en esta provincia comienza con la letra B, seguida de 4 dígitos desde "
         "1600 y 3 letras (por ejemplo B1900ABC), o son solo los 4 dígitos.",
         "txtCodPos"},
        {"locality", [](Location& l) { l.localidad.clear(); }, "El campo Localidad debe ser informado",
         "txtLocalidad"},
        {"telephone", [](Location& l) { l.telefono = "  "; }, "El campo Teléfono debe ser informado",
         "txtTelefono"},
        {"description", [](Location& l) { l.descripcion = " "; },
         "El campo Descripción del Proyecto debe ser informado", "txtDescripcion"},
        {"first failure wins",
         [](Location& l) {
             l.nroPuerta.clear();
             l.localidad.clear();
         },
         "El campo Nº de Puerta debe ser informado", "txtNuro"},
        {"telephone not digits", [](Location& l) { l.telefono = "0221-444"; },
         "Este campo permite únicamente el ingreso de números.", "txtTelefono"},
        {"street too long", [](Location& l) { l.calle = QString(31, 'A'); },
         "El campo Calle admite hasta 30 caracteres.", "txtCalle"},
    };
    for (const Case& c : cases) {
        // Each case starts from a valid location and breaks just what its lambda changes.
        Location location = valid();
        c.change(location);
        const Outcome<> outcome = service().save(location);
        ASSERT_TRUE(outcome.refused()) << c.name;
        EXPECT_EQ(outcome.refusal().message, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(outcome.refusal().field, QString::fromLatin1(c.field)) << c.name;
    }
    // No refused save may have written a row.
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(LocationFixture, OneLocationPerApplicationAddedThenModified) {
    // A second application with its own location shows that saves and updates touch only their own
    // key.
    addApplication(otherKey(), QStringLiteral("000000"));
    Location other = valid();
    other.calle = QStringLiteral("Otra");
    ASSERT_TRUE(service(otherKey()).save(other).ok());

    ASSERT_TRUE(service().save(valid()).ok());
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored().first().calle, QStringLiteral("AV. BELGRANO"));

    Location changed = valid();
    changed.calle = QStringLiteral("Calle 7");
    changed.provincia = QStringLiteral("00");
    changed.codigoPostal = QStringLiteral("c1425abc");
    // A second save for the same key updates the existing row instead of adding one, and it
    // upper-cases the postal code, storing "c1425abc" as "C1425ABC".
    ASSERT_TRUE(service().save(changed).ok());
    const QList<Location> rows = stored();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().calle, QStringLiteral("CALLE 7"));
    EXPECT_EQ(rows.first().provincia, QStringLiteral("00"));
    EXPECT_EQ(rows.first().codigoPostal, QStringLiteral("C1425ABC"));
    ASSERT_EQ(stored(otherKey()).size(), 1);
    EXPECT_EQ(stored(otherKey()).first().calle, QStringLiteral("OTRA"));
}

// Street, postal code, locality and description are stored trimmed and in upper case, with Ñ and
// accented letters included. The door, floor, office, sector, tower and block keep their case.
TEST_F(LocationFixture, StoresStreetPostalCodeLocalityAndDescriptionUpperCasedTheRestAsTyped) {
    Location typed = valid();
    typed.calle = QStringLiteral("avenida señor de mayo");
    typed.nroPuerta = QStringLiteral("s/n");
    typed.piso = QStringLiteral("pb");
    typed.dptoOf = QStringLiteral("of a");
    typed.sector = QStringLiteral("n");
    typed.torre = QStringLiteral("t1");
    typed.manzana = QStringLiteral("mz 4");
    typed.provincia = QStringLiteral("01");
    // The padded lower-case code " b1900abc " is stored as "B1900ABC".
    typed.codigoPostal = QStringLiteral(" b1900abc ");
    typed.localidad = QStringLiteral("la plata");
    typed.descripcion = QStringLiteral("planta de biodiésel");
    ASSERT_TRUE(service().save(typed).ok());
    const QList<Location> rows = stored();
    ASSERT_EQ(rows.size(), 1);
    const Location& row = rows.first();
    EXPECT_EQ(row.calle, QStringLiteral("AVENIDA SEÑOR DE MAYO"));
    EXPECT_EQ(row.nroPuerta, QStringLiteral("s/n"));
    EXPECT_EQ(row.piso, QStringLiteral("pb"));
    EXPECT_EQ(row.dptoOf, QStringLiteral("of a"));
    EXPECT_EQ(row.sector, QStringLiteral("n"));
    EXPECT_EQ(row.torre, QStringLiteral("t1"));
    EXPECT_EQ(row.manzana, QStringLiteral("mz 4"));
    EXPECT_EQ(row.codigoPostal, QStringLiteral("B1900ABC"));
    EXPECT_EQ(row.localidad, QStringLiteral("LA PLATA"));
    EXPECT_EQ(row.telefono, QStringLiteral("02214445555"));
    EXPECT_EQ(row.descripcion, QStringLiteral("PLANTA DE BIODIÉSEL"));
}

TEST_F(LocationFixture, DeleteRemovesEveryLocationOfTheApplicationOnly) {
    addApplication(otherKey(), QStringLiteral("000000"));
    ASSERT_TRUE(service(otherKey()).save(valid()).ok());
    ASSERT_TRUE(service().save(valid()).ok());
    // An older database may hold more than one row for an application.
    ASSERT_TRUE(db->run(QStringLiteral("INSERT INTO LocalizacionProyecto (CUIT, NroExpediente, RgMEP, Calle) "
                                       "VALUES (?1, ?2, ?3, 'SEGUNDA')"),
                        key().values()));
    ASSERT_EQ(stored().size(), 2);

    // The delete removes both rows of this application and leaves the other application's row.
    EXPECT_TRUE(service().remove().ok());
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(stored(otherKey()).size(), 1);
    // With none left, the next save adds again.
    EXPECT_TRUE(service().save(valid()).ok());
    EXPECT_EQ(stored().size(), 1);
}

TEST_F(LocationFixture, ADatabaseErrorSaysWhatFailedAndChangesNothing) {
    ASSERT_TRUE(service().save(valid()).ok());
    // These triggers make every update, insert and delete on the table abort with the text 'disco
    // lleno'.
    ASSERT_TRUE(
        db->exec(QStringLiteral("CREATE TRIGGER sin_cambios BEFORE UPDATE ON LocalizacionProyecto "
                                "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")));
    ASSERT_TRUE(
        db->exec(QStringLiteral("CREATE TRIGGER sin_altas BEFORE INSERT ON LocalizacionProyecto "
                                "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")));
    ASSERT_TRUE(
        db->exec(QStringLiteral("CREATE TRIGGER sin_bajas BEFORE DELETE ON LocalizacionProyecto "
                                "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")));
    Location changed = valid();
    changed.calle = QStringLiteral("Nueva");
    // The first save updates an existing row and the second inserts a new one; both must fail and
    // report the database text.
    for (const Outcome<>& outcome : {service().save(changed), service(otherKey()).save(valid())}) {
        EXPECT_TRUE(outcome.failed());
        EXPECT_TRUE(
            outcome.message().startsWith(QStringLiteral("No se pudo guardar la localización del proyecto")))
            << outcome.message().toStdString();
        EXPECT_TRUE(outcome.message().contains(QStringLiteral("disco lleno")));
    }
    const Outcome<> deleted = service().remove();
    EXPECT_TRUE(deleted.failed());
    EXPECT_TRUE(deleted.message().contains(QStringLiteral("No se eliminó ningún dato")));
    // Nothing changed: the stored row keeps its old street, and the aborted insert left no row for
    // the other key.
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored().first().calle, QStringLiteral("AV. BELGRANO"));
    EXPECT_TRUE(stored(otherKey()).isEmpty());
}

TEST_F(LocationFixture, OnlyAnExistingApplicationWithoutAGeneratedFilingIsOpen) {
    // The refusal for this application names it in display form and repeats the value passed to
    // addApplication here.
    addApplication(otherKey(), QStringLiteral("123456"));
    EXPECT_TRUE(service().applicationOpen().ok());

    const Outcome<> generated = service(otherKey()).applicationOpen();
    EXPECT_TRUE(generated.refused());
    EXPECT_TRUE(generated.message().contains(QStringLiteral("S01-0000456-2021:0034/2021")));
    EXPECT_TRUE(generated.message().contains(QStringLiteral("123456")));

    // The plain form displays in separated form, so "S0100009992020" with "00122020" appears as
    // "S01-0000999-2020:0012/2020" in the message.
    const ApplicationKey missing{kCuit, QStringLiteral("S0100009992020"), QStringLiteral("00122020")};
    const Outcome<> unknown = service(missing).applicationOpen();
    EXPECT_TRUE(unknown.refused());
    EXPECT_EQ(unknown.message(),
              QStringLiteral("No existe la solicitud S01-0000999-2020:0012/2020 del contribuyente."));

    // Same expediente and RgMEP under another CUIT is refused, so the CUIT is part of the
    // application's key.
    const ApplicationKey otherTaxpayer{20000000001.0, key().NroExpediente, key().RgMEP};
    EXPECT_TRUE(service(otherTaxpayer).applicationOpen().refused());
}

}  // namespace
