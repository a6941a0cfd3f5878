/*
 * Tests how a filing request is judged and generated. Warnings are taken from figures read out of
 * the application's rows, and refusals come from the typed responsible person. The fixture's
 * service stores the person, then writes the file, then hands summary values to media output. The
 * fixture replaces the write, copy and retry steps with lambdas that record their inputs, so each
 * test can see which steps ran and in what order. Queued write failures and queued retry answers
 * let a test decide how each attempt ends.
 */
#include "filing/GenerationFigures.h"
#include "filing/GenerationResponsible.h"
#include "filing/GenerationResponsibleStore.h"
#include "filing/GenerationService.h"
#include "support/RecordingMessages.h"

#include "GenerationTestFixture.h"

#include <QFile>
#include <QQueue>

namespace {

using Box = TypedResponsible::Box;

// The table also fixes the order of the checks. For example, case {1, 3, -5, 0, 0, true} gets the
// missing-detail warning rather than the negative-benefit one, so an operation without items is
// checked before the benefit's sign.
TEST(GenerationWarnings, FirstFailingWarningInOrder) {
    const QString sinLocalizacion = QStringLiteral(
        "No puede generar la solicitud porque aún no ha cargado la Localización del Proyecto.");
    const QString sinItems =
        QStringLiteral("No puede generar la solicitud porque aún no ha cargado información.");
    const QString sinDetalle = QStringLiteral(
        "No puede generar la solicitud porque ha cargado Comprobantes o Despachos o \nImportación de "
        "Servicios sin "
        "su correspondiente detalle");
    const QString negativo =
        QStringLiteral("No puede generar la solicitud porque el Beneficio Solicitado es menor a cero (0).");
    const QString cero =
        QStringLiteral("No puede generar la solicitud porque el Beneficio Solicitado es igual a cero (0).");
    struct Case {
        const char* name;
        GenerationFigures figures;  // locations, items, benefit, quota without, quota with, empty operation
        QString warning;            // empty: none
    };
    // 1e-12 is expected to give the zero warning, so a tiny residue left by floating-point sums
    // counts as zero. 9999 items pass and 10000 fail, and that message writes the count with a dot
    // as the thousands separator.
    const Case cases[] = {
        {"nothing at all", {0, 0, 0, 0, 0, true}, sinLocalizacion},
        {"location, no items", {1, 0, 0, 0, 0, true}, sinItems},
        {"a header without items", {1, 3, -5, 0, 0, true}, sinDetalle},
        {"negative benefit", {1, 3, -0.01, 10, 20, false}, negativo},
        {"zero benefit", {1, 3, 0, 10, 20, false}, cero},
        {"a residue of binary sums is zero", {1, 3, 1e-12, 10, 20, false}, cero},
        {"the largest file", {1, 9999, 5, 10, 20, false}, {}},
        {"one item too many",
         {2, 10000, 5, 10, 20, false},
         QStringLiteral(
             "No puede generar la solicitud porque tiene 10.000 ítems: el archivo de la presentación "
             "admite como máximo 9.999 ítems.")},
        {"complete", {2, 1, 0.01, 0, 0, false}, {}},
    };
    for (const Case& c : cases) {
        // An absent warning compares as an empty QString, which is the form the table uses for
        // none.
        const std::optional<QString> warning = GenerationWarnings::first(c.figures);
        EXPECT_EQ(warning.value_or(QString()), c.warning) << c.name;
    }
}

// Each case breaks one check and keeps all the checks before it. A refusal names a message, the
// control to focus and the kind of box to show. Document-type and CUIT refusals use Box::Error,
// number refusals use Box::Attention, and name and position refusals use Box::MuestroError. For
// the accepted cases, field and caja are never compared.
TEST(GenerationChecks, FirstFailingCheckWithItsBoxAndField) {
    struct Case {
        const char* name;
        TypedResponsible typed;  // document type entry, CUIT box, number box, name, position entry
        const char* message;     // nullptr: accepted
        const char* field;
        Box caja;
    };
    // Entries are written as code, dash, label. The generation test shows the code ("80") is
    // stored and the label ("CUIT") goes to the summary.
    const QString cuit = QStringLiteral("80-CUIT");
    const QString dni = QStringLiteral("96-DNI");
    const QString titular = QStringLiteral("01-TITULAR");
    // "86-CUIL" with only the number box filled is refused on the CUIT box, so that type needs a
    // CUIT as well. 30500010912 is refused as not a natural person's CUIT, while 20123456786 is
    // accepted.
    const Case cases[] = {
        {"no document type",
         {{}, {}, {}, {}, {}},
         "Debe seleccionar el Tipo de Documento !!!",
         "CmbDocu",
         Box::Error},
        {"CUIT of ten digits",
         {cuit, QStringLiteral("2012345678"), {}, QStringLiteral("Pérez"), titular},
         "Debe ingresar una C.U.I.T. Correcta  !!!",
         "txtCuit",
         Box::Error},
        {"CUIT of a company",
         {cuit, QStringLiteral("30500010912"), {}, QStringLiteral("Pérez"), titular},
         "Debe ingresar una C.U.I.T. de Persona Física  !!!",
         "txtCuit",
         Box::Error},
        {"CUIL takes a CUIT as well",
         {QStringLiteral("86-CUIL"), {}, QStringLiteral("12345678"), QStringLiteral("Pérez"), titular},
         "Debe ingresar una C.U.I.T. Correcta  !!!",
         "txtCuit",
         Box::Error},
        {"blank number",
         {dni, QStringLiteral("20123456786"), QStringLiteral("   "), QStringLiteral("Pérez"), titular},
         "Debe ingresar el Número de Documento !!!",
         "txtNroDocu",
         Box::Attention},
        {"letters in the number",
         {dni, {}, QStringLiteral("12A45"), QStringLiteral("Pérez"), titular},
         "El Número de Documento es inválido !!!",
         "txtNroDocu",
         Box::Attention},
        {"a signed number",
         {dni, {}, QStringLiteral("-5"), QStringLiteral("Pérez"), titular},
         "El Número de Documento es inválido !!!",
         "txtNroDocu",
         Box::Attention},
        {"number zero",
         {dni, {}, QStringLiteral("000"), QStringLiteral("Pérez"), titular},
         "El Número de Documento debe ser mayor a cero !!!",
         "txtNroDocu",
         Box::Attention},
        {"blank name",
         {dni, {}, QStringLiteral("12345678"), QStringLiteral("  "), titular},
         "Debe completar el campo Apellido y Nombre o Denominación de Responsable de la presentación.",
         "txtApyn",
         Box::MuestroError},
        {"no position",
         {cuit, QStringLiteral("20123456786"), {}, QStringLiteral("Pérez"), {}},
         "Debe ingresar el Caracter del responsable",
         "cmbCargo",
         Box::MuestroError},
        {"natural person's CUIT",
         {cuit, QStringLiteral("20123456786"), {}, QStringLiteral("Pérez"), titular},
         nullptr,
         "",
         Box::Error},
        {"document number",
         {dni, {}, QStringLiteral(" 12345678 "), QStringLiteral("Pérez"), titular},
         nullptr,
         "",
         Box::Error},
    };
    for (const Case& c : cases) {
        const std::optional<Refusal> refusal = c.typed.firstRefusal();
        // gtest evaluates the streamed text only when the expectation fails, so refusal is present
        // whenever it is dereferenced here.
        if (!c.message) {
            EXPECT_FALSE(refusal) << c.name << ": " << refusal->message.toStdString();
            continue;
        }
        // ASSERT stops the test before the dereferences below when no refusal came back.
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->message, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(refusal->field, QString::fromLatin1(c.field)) << c.name;
        EXPECT_EQ(TypedResponsible::boxFor(*refusal), c.caja) << c.name;
    }
}

// The application of the filing fixture, with the generation service over it and steps that record what
// they were given.
class GenerationTest : public GenerationTestFixture {
  protected:
    // Passes every check: a natural person's CUIT, a name and a position. Several tests build on
    // it or change one field of it.
    static TypedResponsible persona() {
        return {QStringLiteral("80-CUIT"),
                QStringLiteral("20123456786"),
                {},
                QStringLiteral("Pérez, Ana"),
                QStringLiteral("02-PRESIDENTE")};
    }

    // Reads the figures for the fixture's key. If the read fails, it reports the message and
    // returns default figures so that the test can go on and fail on its own expectations.
    GenerationFigures figuras() {
        const Outcome<GenerationFigures> f = GenerationFigures::read(*db, key());
        EXPECT_TRUE(f.ok()) << f.message().toStdString();
        return f.ok() ? f.value() : GenerationFigures();
    }

    // A writer that leaves the file 004711F48217G.TXT in the temporary folder, after failing as told.
    GenerationStepCalls pasos() {
        GenerationStepCalls p;
        // Records the request's item count and amount before anything else, so failed attempts are
        // counted in escrito too.
        p.writeFile = [this](const FilingRequest& request) -> Outcome<FilingWritten> {
            escrito << QStringLiteral("%1|%2").arg(request.nCantidadR2).arg(request.nDestinado);
            // Queued failures are handed out one per call, in order. Once the queue is empty, the
            // write succeeds.
            if (!fallosEscritura.isEmpty())
                return fallosEscritura.takeFirst();
            const QString name = QStringLiteral("004711F48217G.TXT");
            const QString path = QDir(temporal).filePath(name);
            // With dejaArchivo false, the name and path are still returned but no file exists.
            // This lets a test check that the service looks for the file itself.
            if (dejaArchivo) {
                QFile file(path);
                EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            }
            return FilingWritten{name, path, QStringLiteral("004711"), 4};
        };
        p.copyToMedium = [this](const SummaryData& d) -> Outcome<MediaOutput::End> {
            soportes << d;
            // Captures the context's file name at the moment of copying. This shows the service
            // set it before media output started.
            archivoEnSoporte = context.ArchivoPresentacion;
            return MediaOutput::End::Copied;
        };
        p.retry = [this](const Failure& failure) {
            preguntas << failure.number;
            // Records which failure was offered for a retry. Once the queued answers run out, it
            // answers no.
            return !respuestas.isEmpty() && respuestas.takeFirst();
        };
        return p;
    }

    // Gives nullopt both when the read fails and when no row is stored.
    std::optional<StoredResponsible> stored() {
        const Outcome<std::optional<StoredResponsible>> fila = StoredResponsible::read(*db, key());
        EXPECT_TRUE(fila.ok()) << fila.message().toStdString();
        return fila.ok() ? fila.value() : std::nullopt;
    }

    // Built over the fixture's context, so what generate sets there (ArchivoPresentacion) is
    // visible to the steps and to the tests.
    GenerationService service{context};
    // One entry per write attempt, as "item count|amount".
    QStringList escrito;
    QString archivoEnSoporte;
    // Failure numbers offered for a retry, in order.
    QList<int> preguntas;
    // Answers given to the retry prompts, consumed from the front.
    QList<bool> respuestas;
    QList<Failure> fallosEscritura;
    // Whether the writer creates the file on disk.
    bool dejaArchivo = true;
    QList<SummaryData> soportes;
};

TEST_F(GenerationTest, FiguresCountAndSumTheApplicationsRows) {
    EXPECT_EQ(figuras().locations, 0);
    EXPECT_EQ(figuras().items, 0);
    addLocationRow();
    addVoucherRow(QStringLiteral("1"), 10.25, 20.5, 7.25);
    addVoucherRow(QStringLiteral("2"), -1.0, QVariant(), 2.0);  // an empty quota adds nothing
    const GenerationFigures f = figuras();
    EXPECT_EQ(f.locations, 1);
    EXPECT_EQ(f.items, 2);
    EXPECT_DOUBLE_EQ(f.quotaWithoutBenefit, 9.25);
    EXPECT_DOUBLE_EQ(f.quotaWithBenefit, 20.5);
    EXPECT_DOUBLE_EQ(f.benefit, 9.25);
    EXPECT_DOUBLE_EQ(f.nDestinado(), 39.0);
    EXPECT_FALSE(f.operationWithoutItems);
}

// nCant1 is what remains after the other kinds: 4 items - 2 dispatch - 1 of kind "67" = 1.
TEST_F(GenerationTest, TheSummaryCountsTheItemsOfEachKindAndTheLocations) {
    addLocationRow();
    addLocationRow();
    addVoucherRow(QStringLiteral("1"));
    for (const char* item : {"1", "2"}) {
        Item dispatch =
            FilingFixture::item(QStringLiteral("66"), QString(), QStringLiteral("24001IC04000123A"));
        // Each dispatch row gets its own item number, so the two rows count as two items.
        dispatch.item = QString::fromLatin1(item);
        addItem(dispatch);
    }
    addItemRow(QStringLiteral("67"), QString(), QStringLiteral("1234"));
    const GenerationFigures f = figuras();
    EXPECT_EQ(f.items, 4);
    EXPECT_EQ(f.dispatchItems, 2);
    EXPECT_EQ(f.serviceItems, 1);
    const SummaryData d = persona().forSummary(f);
    EXPECT_EQ(d.nCant1, 1);
    EXPECT_EQ(d.nCant2, 2);
    EXPECT_EQ(d.nCant3, 1);
    EXPECT_EQ(d.locations, 2);
}

// The header is always point of sale "0005", number "77" and issuer kEmisor. Type "01" needs all
// three to match. Type "66" ignores the point of sale but not the issuer. Type "67" ignores both
// and matches on the number alone.
TEST_F(GenerationTest, EmptyOperationMatchesItemsAsTheFilingFileDoes) {
    struct Case {
        const char* name;
        const char* tipo;
        const char* itemPuntoVenta;  // the header's point of sale is "0005"
        const char* itemNumero;      // the header's number is "77"
        double itemCuit;             // the header's issuer is kEmisor
        bool vacia;
    };
    const Case cases[] = {
        {"voucher with its item", "01", "0005", "77", kEmisor, false},
        {"voucher item of another point of sale", "01", "0006", "77", kEmisor, true},
        {"voucher item of another issuer", "01", "0005", "77", 30500010912, true},
        {"voucher item of another number", "01", "0005", "78", kEmisor, true},
        {"dispatch item numbered in its point of sale", "66", "0003", "77", kEmisor, false},
        {"dispatch item of another country", "66", "0005", "77", 30500010912, true},
        {"deposit item of any issuer and point of sale", "67", "0000", "77", 30500010912, false},
        {"deposit item of another number", "67", "0005", "78", kEmisor, true},
    };
    for (const Case& c : cases) {
        // Both tables are emptied on every pass, so rows from earlier cases cannot match or count.
        run(QStringLiteral("DELETE FROM Rubro7Cab"), {});
        run(QStringLiteral("DELETE FROM Rubro7Det"), {});
        // A complete operation first, so that the one under test is not the only one.
        addVoucherRow(QStringLiteral("1"));
        addHeaderRow(QString::fromLatin1(c.tipo), QStringLiteral("0005"), QStringLiteral("77"));
        addItemRow(QString::fromLatin1(c.tipo), QString::fromLatin1(c.itemPuntoVenta),
                   QString::fromLatin1(c.itemNumero), c.itemCuit);
        EXPECT_EQ(figuras().operationWithoutItems, c.vacia) << c.name;
    }
}

// open() reports the same first warning as GenerationWarnings, together with the stored
// responsible person, if there is one.
TEST_F(GenerationTest, OpeningGivesTheFirstWarningAndTheStoredPerson) {
    Outcome<GenerationService::Opening> apertura = service.open();
    ASSERT_TRUE(apertura.ok()) << apertura.message().toStdString();
    EXPECT_EQ(apertura->warning.value_or(QString()),
              QStringLiteral(
                  "No puede generar la solicitud porque aún no ha cargado la Localización del Proyecto."));
    EXPECT_FALSE(apertura->responsible);

    addLocationRow();
    addVoucherRow(QStringLiteral("1"));
    const StoredResponsible dni{QStringLiteral("96"), QStringLiteral("12345678"), QStringLiteral("PÉREZ"),
                                QStringLiteral("01")};
    // Stores a DNI person directly. Its document number is kept in the CuitResponsable column.
    const Outcome<> guardado = dni.write(*db, key());
    ASSERT_TRUE(guardado.ok()) << guardado.message().toStdString();
    apertura = service.open();
    ASSERT_TRUE(apertura.ok()) << apertura.message().toStdString();
    EXPECT_FALSE(apertura->warning);
    ASSERT_TRUE(apertura->responsible);
    EXPECT_EQ(apertura->responsible->CuitResponsable, QStringLiteral("12345678"));
}

// With one item row defaulted, the summary's three amounts add up to the request's amount: 17.25 +
// 20 + 40 = 77.25. Checks on the stored row and the summary show that they take the entries in
// different forms.
TEST_F(GenerationTest, GenerateStoresThePersonThenWritesThenHandsTheSummaryValuesToMediaOutput) {
    addLocationRow();
    addVoucherRow(QStringLiteral("1"), 10.0, 20.0, 7.25);
    addVoucherRow(QStringLiteral("2"));

    const Outcome<GenerationService::Generated> r = service.generate(persona(), figuras(), pasos());
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    EXPECT_TRUE(r->copied);
    // One write attempt, with 2 items and the amount 77.25.
    EXPECT_EQ(escrito, QStringList{QStringLiteral("2|77.25")});
    EXPECT_EQ(r->file, QStringLiteral("004711F48217G.TXT"));
    // Media output finds the file written in the working context.
    EXPECT_EQ(archivoEnSoporte, QStringLiteral("004711F48217G.TXT"));
    // The service keeps the written file's name in the shared context.
    EXPECT_EQ(context.ArchivoPresentacion, QStringLiteral("004711F48217G.TXT"));
    ASSERT_EQ(soportes.size(), 1);
    const SummaryData& d = soportes.first();
    EXPECT_EQ(d.nCant1, 2);
    EXPECT_EQ(d.nCant2, 0);
    EXPECT_EQ(d.nCant3, 0);
    EXPECT_DOUBLE_EQ(d.nIVA1, 17.25);
    EXPECT_DOUBLE_EQ(d.nIVA2, 20);
    EXPECT_DOUBLE_EQ(d.nIVA3, 40);
    // The 11-digit CUIT is split 2-8-1 for the summary.
    EXPECT_EQ(d.cCuitResp, QStringLiteral("20-12345678-6"));
    // Names are upper-cased both for the summary and in the stored row.
    EXPECT_EQ(d.cApynResp, QStringLiteral("PÉREZ, ANA"));
    EXPECT_EQ(d.cCargoResp, QStringLiteral("PRESIDENTE"));
    // The summary takes the label after the dash, while the stored row below keeps the code.
    EXPECT_EQ(d.cTipoDoc, QStringLiteral("CUIT"));

    const std::optional<StoredResponsible> fila = stored();
    ASSERT_TRUE(fila);
    // The number is stored without dashes.
    EXPECT_EQ(fila->TipoDocResponsable, QStringLiteral("80"));
    EXPECT_EQ(fila->CuitResponsable, QStringLiteral("20123456786"));
    EXPECT_EQ(fila->ApynResponsable, QStringLiteral("PÉREZ, ANA"));
    EXPECT_EQ(fila->CargoResponsable, QStringLiteral("02"));

    // A second generation changes the one row; a document number loses its leading zeros.
    TypedResponsible otra{QStringLiteral("96-DNI"),
                          {},
                          QStringLiteral(" 0012345 "),
                          QStringLiteral("gómez"),
                          QStringLiteral("99-OTRO")};
    EXPECT_TRUE(service.generate(otra, figuras(), pasos()).ok());
    // The second generation overwrites the single row rather than adding one.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM DatosGeneracion"), {}).toInt(), 1);
    // The stored number is trimmed and loses its leading zeros: " 0012345 " becomes "12345".
    EXPECT_EQ(stored()->CuitResponsable, QStringLiteral("12345"));
    EXPECT_EQ(stored()->ApynResponsable, QStringLiteral("GÓMEZ"));
    EXPECT_EQ(soportes.last().cCuitResp, QStringLiteral(" 0012345 "));  // as typed
}

// The checks' refusals name the control to focus; nothing is stored or written.
TEST_F(GenerationTest, ARefusedRequestNamesItsFieldAndStoresAndWritesNothing) {
    // Each variant breaks one check of an otherwise valid person.
    TypedResponsible sinTipo = persona();
    sinTipo.documentType.clear();
    TypedResponsible sinCargo = persona();
    sinCargo.position.clear();
    const struct {
        TypedResponsible typed;
        const char* message;
        const char* field;
    } cases[] = {
        {sinTipo, "Debe seleccionar el Tipo de Documento !!!", "CmbDocu"},
        {sinCargo, "Debe ingresar el Caracter del responsable", "cmbCargo"},
    };
    for (const auto& c : cases) {
        const Outcome<GenerationService::Generated> r = service.generate(c.typed, figuras(), pasos());
        // A refusal is a separate outcome from a failure, and it carries the control to focus.
        ASSERT_TRUE(r.refused()) << c.message;
        EXPECT_EQ(r.refusal().message, QString::fromUtf8(c.message));
        EXPECT_EQ(r.refusal().field, QLatin1String(c.field));
    }
    // Neither refusal reached the writer or the store, so the checks run before both.
    EXPECT_TRUE(escrito.isEmpty());
    EXPECT_FALSE(stored());
}

TEST_F(GenerationTest, WithoutTheFileMediaOutputIsNotStarted) {
    // The writer reports success but leaves no file behind.
    dejaArchivo = false;
    const Outcome<GenerationService::Generated> r = service.generate(persona(), figuras(), pasos());
    ASSERT_TRUE(r.failed());
    EXPECT_TRUE(soportes.isEmpty());
    // A missing file is reported with a fixed creation message rather than the step's own text.
    EXPECT_EQ(GenerationService::failureText(r.failure()),
              QStringLiteral(
                  "No se puede generar la solicitud, porque en el momento de creación ocurrió un error."));
}

TEST_F(GenerationTest, WriteProtectedAndDamagedMediaOfferARetryOfTheFailedStep) {
    // Numbers 70 and 52 are the failures this test expects to be offered for a retry.
    fallosEscritura = {{70, QStringLiteral("escritor"), QStringLiteral("Permiso denegado")},
                       {52, QStringLiteral("escritor"), QStringLiteral("Nombre incorrecto")}};
    // Accepting both retries gives three write attempts: two failures and one success.
    respuestas = {true, true};
    const Outcome<GenerationService::Generated> r = service.generate(persona(), figuras(), pasos());
    EXPECT_TRUE(r.ok() && r->copied) << r.message().toStdString();
    EXPECT_EQ(escrito.size(), 3);
    // Each failure is offered separately, in the order it happened.
    EXPECT_EQ(preguntas, (QList<int>{70, 52}));
    EXPECT_EQ(GenerationService::retryText(70),
              QStringLiteral("El soporte está protegido contra escritura.\nVerifique el mismo por favor."));
    EXPECT_EQ(GenerationService::retryText(52),
              QStringLiteral("El soporte está dañado o sin formatear.\nVerifique el mismo por favor."));

    // A declined retry ends the generation without media output, with the step's failure.
    fallosEscritura = {{70, QStringLiteral("escritor"), QStringLiteral("Permiso denegado")}};
    // respuestas was used up by the first generation, so the retry step now answers no and the
    // attempt is declined.
    soportes.clear();
    const Outcome<GenerationService::Generated> cancelado = service.generate(persona(), figuras(), pasos());
    ASSERT_TRUE(cancelado.failed());
    // A declined retry returns the step's own failure rather than a generic one.
    EXPECT_EQ(cancelado.failure().number, 70);
    EXPECT_TRUE(soportes.isEmpty());
}

// Failure 75 ends the generation after one write, without asking for a retry or copying to media.
TEST_F(GenerationTest, OtherFailuresAreNotRetriedAndTellTheirNumberSourceAndDescription) {
    fallosEscritura = {{75, QStringLiteral("GeneroPresentacion"), QStringLiteral("Error de acceso")}};
    const Outcome<GenerationService::Generated> r = service.generate(persona(), figuras(), pasos());
    ASSERT_TRUE(r.failed());
    EXPECT_EQ(escrito.size(), 1);
    EXPECT_TRUE(preguntas.isEmpty());
    // The text is built as "Error # number se generó por source", a newline, then the description.
    EXPECT_EQ(GenerationService::failureText(r.failure()),
              QStringLiteral("Error # 75 se generó por GeneroPresentacion\nError de acceso"));
    EXPECT_TRUE(soportes.isEmpty());
    // A failure without a number is told by its description alone.
    EXPECT_EQ(GenerationService::failureText({0, QStringLiteral("x"), QStringLiteral("Sin espacio.")}),
              QStringLiteral("Sin espacio."));
}

}  // namespace
