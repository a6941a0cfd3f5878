/*
 * Tests the non-visual register logic behind the applications screen: RegisterService accepting,
 * finding, selecting, listing and removing applications, the order of the refusals,
 * RegisterSequence choosing to add, replace or refuse, and RegisterMenus setting menus and status.
 * accept() builds a new RegisterService over the fixture's context and messages on every call.
 * State between calls therefore lives only in the database, the context and the recording
 * messages. Results are read back through column() and count() on the database and through the
 * context's active-application fields. A refusal carries a message and a field name, while a
 * failure carries a database message.
 */
#include "RegisterTestSupport.h"

#include "application/Register.h"
#include "application/RegisterChecks.h"
#include "application/RegisterMenus.h"
#include "application/RegisterSequence.h"
#include "application/RegisterService.h"
#include "storage/QueryModel.h"

#include <functional>

namespace {

// One refusal case: how to spoil a valid entry, the message expected, and the field that should
// take focus.
struct CheckCase {
    const char* name;
    std::function<void(RegisterEntry&)> change;
    const char* message;
    const char* field;
};

class RegisterServiceTest : public RegisterFixture {
  protected:
    Outcome<> accept(const RegisterEntry& entry) {
        RegisterService service(context, messages);
        return service.accept(entry);
    }
    // A valid entry turned into the given sequence, with a filing date in dd/mm/yyyy. The
    // expediente and RgMEP stay those of validEntry(), so it targets the same stored row.
    RegisterEntry rectifying(int secuencia, const QString& fecha) {
        RegisterEntry e = validEntry();
        e.secuencia = secuencia;
        e.fechaPresentacion = fecha;
        return e;
    }
};

}  // namespace

TEST_F(RegisterServiceTest, EachCheckRefusesWithItsMessageAndFieldInOrder) {
    using E = RegisterEntry;
    // Each case breaks one field of an otherwise valid entry, so the case shows which check fires
    // for that field. The first case blanks the whole entry and still gets the fuel message, which
    // shows that the fuel check runs before the others. An empty filing date gets the
    // before-05/2006 message, not the invalid-date one. The year 2025 and the date 16/06/2024
    // count as future, so these checks take 2024 and 15/06/2024 as the current year and day.
    // Sequence 100 lies past the 0 to 99 of the list and is refused like no sequence at all.
    const CheckCase cases[] = {
        {"no fuel, nothing else either", [](E& e) { e = E(); }, "Debe indicar el Tipo de Combustible.",
         RegisterFields::Combustible},
        {"no investment", [](E& e) { e.inversion.clear(); }, "Debe indicar el Tipo de Inversión.",
         RegisterFields::Inversion},
        {"no promoted mark", [](E& e) { e.promovido.clear(); },
         "Debe indicar la marca de Proyecto Promovido.", RegisterFields::Promovido},
        {"no resolution number", [](E& e) { e.nroRG.clear(); },
         "El N° de Resolución Ministerial debe ser ingresado.", RegisterFields::NroRG},
        {"resolution number 0000", [](E& e) { e.nroRG = QStringLiteral("0000"); },
         "El N° de Resolución Ministerial no puede ser 0(Cero).", RegisterFields::NroRG},
        {"no resolution year", [](E& e) { e.anioRG.clear(); },
         "El Año de la Resolución Ministerial debe ser ingresado.", RegisterFields::AnioRG},
        {"resolution year 00", [](E& e) { e.anioRG = QStringLiteral("00"); },
         "El Año de la Resolución Ministerial no puede ser 0(Cero).", RegisterFields::AnioRG},
        {"resolution year 2005", [](E& e) { e.anioRG = QStringLiteral("2005"); },
         "El Año de la Resolución Ministerial no puede ser anterior al 2006.", RegisterFields::AnioRG},
        {"resolution year next year", [](E& e) { e.anioRG = QStringLiteral("2025"); },
         "El Año de la Resolución Ministerial no puede ser superior al Año Actual.", RegisterFields::AnioRG},
        {"no sequence", [](E& e) { e.secuencia = -1; }, "La secuencia de la solicitud debe ser indicada.",
         RegisterFields::Secuencia},
        {"first block not S01", [](E& e) { e.exp1 = QStringLiteral("S02"); },
         "El Primer bloque del N° de Expediente debe ser S01.", RegisterFields::Exp1},
        {"no second block", [](E& e) { e.exp2.clear(); },
         "El Segundo bloque del N° de Expediente debe ser ingresado.", RegisterFields::Exp2},
        {"second block 0", [](E& e) { e.exp2 = QStringLiteral("0"); },
         "El Segundo bloque del N° de Expediente debe ser distinto a cero.", RegisterFields::Exp2},
        {"no year block", [](E& e) { e.exp3.clear(); }, "El Año del N° de Expediente debe ser ingresado.",
         RegisterFields::Exp3},
        {"year block 0000", [](E& e) { e.exp3 = QStringLiteral("0000"); },
         "El Año del N° de Expediente no puede ser 0(Cero).", RegisterFields::Exp3},
        {"year block 2005", [](E& e) { e.exp3 = QStringLiteral("2005"); },
         "El Año del N° de Expediente no puede ser anterior al 2006..", RegisterFields::Exp3},
        {"year block next year", [](E& e) { e.exp3 = QStringLiteral("2025"); },
         "El Año del N° de Expediente no puede ser superior al Año Actual.", RegisterFields::Exp3},
        {"no filing date", [](E& e) { e.fechaPresentacion.clear(); },
         "La Fecha de Presentación en la Secretaría no puede ser anterior al 05/2006.",
         RegisterFields::FechaPresentacion},
        {"30/04/2006", [](E& e) { e.fechaPresentacion = QStringLiteral("30/04/2006"); },
         "La Fecha de Presentación en la Secretaría no puede ser anterior al 05/2006.",
         RegisterFields::FechaPresentacion},
        {"a day that does not exist", [](E& e) { e.fechaPresentacion = QStringLiteral("31/02/2024"); },
         "La Fecha de Presentación en la Secretaría es inválida.", RegisterFields::FechaPresentacion},
        {"a date typed in part", [](E& e) { e.fechaPresentacion = QStringLiteral("12/05"); },
         "La Fecha de Presentación en la Secretaría es inválida.", RegisterFields::FechaPresentacion},
        {"tomorrow", [](E& e) { e.fechaPresentacion = QStringLiteral("16/06/2024"); },
         "La Fecha de Presentación en la Secretaría no puede ser mayor a la Fecha Actual.",
         RegisterFields::FechaPresentacion},
        // Values the screen's fields cannot hold (the batch tool can pass them).
        {"letters in a number", [](E& e) { e.exp2 = QStringLiteral("12a"); },
         "Este campo permite únicamente el ingreso de números.", RegisterFields::Exp2},
        {"five-digit resolution", [](E& e) { e.nroRG = QStringLiteral("12345"); },
         "Este campo admite como máximo 4 dígitos.", RegisterFields::NroRG},
        {"sequence beyond the list", [](E& e) { e.secuencia = 100; },
         "La secuencia de la solicitud debe ser indicada.", RegisterFields::Secuencia},
    };
    for (const CheckCase& c : cases) {
        RegisterEntry entry = validEntry();
        c.change(entry);
        const Outcome<> outcome = accept(entry);
        ASSERT_TRUE(outcome.refused()) << c.name;
        EXPECT_EQ(outcome.refusal().message, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(outcome.refusal().field, QString::fromLatin1(c.field)) << c.name;
        // emptiesField holds for exactly the refusals whose message mentions the current date.
        // Every other refusal leaves its field as typed.
        EXPECT_EQ(RegisterChecks::emptiesField(outcome.refusal()),
                  QString::fromUtf8(c.message).contains(QStringLiteral("Fecha Actual")))
            << c.name;
    }
    // Refusals are returned to the caller. None of them stores a row or opens a message box.
    EXPECT_EQ(count(QStringLiteral("Cabecera")), 0);
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(RegisterServiceTest, BoundaryValuesThatPass) {
    // Each change passes at the very edge of its check: 2024 as the current year, 2006 as the
    // first year, 01/05/2006 as the first allowed day, and today.
    const std::function<void(RegisterEntry&)> changes[] = {
        [](RegisterEntry& e) { e.anioRG = QStringLiteral("2024"); },  // the current year
        [](RegisterEntry& e) { e.exp3 = QStringLiteral("2006"); },    // the first year
        [](RegisterEntry& e) { e.fechaPresentacion = QStringLiteral("01/05/2006"); },
        [](RegisterEntry& e) { e.fechaPresentacion = QStringLiteral("15/06/2024"); },  // today
    };
    int n = 0;
    for (const auto& change : changes) {
        RegisterEntry entry = validEntry();
        // exp2 takes the values 1, 2, 3 and 4, giving each accepted entry its own expediente, so a
        // later entry is not refused with "La solicitud ya existe.".
        entry.exp2 = QString::number(++n);  // a new key each time
        change(entry);
        const Outcome<> outcome = accept(entry);
        EXPECT_TRUE(outcome.ok()) << n << " " << outcome.message().toStdString();
    }
}

TEST_F(RegisterServiceTest, SavesAnOriginalWithTheKeyAsTheRegisterBuildsIt) {
    RegisterEntry entry = validEntry();
    entry.pyme = true;
    ASSERT_TRUE(accept(entry).ok());
    Statement row = db->prepare(
        QStringLiteral("SELECT CUIT, MarcaTC, RgMEP, Secuencia, NroExpediente, MarcaPyme, FechaPresentacion, "
                       "NroVerificador, MarcaPromovido, MarcaExportador, TipoInversion FROM Cabecera"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.real(0), kTaxpayer);
    // These are columns 2 onward in query order: MarcaTC 1, RgMEP 00122020, Secuencia 00 for an
    // original, the expediente, MarcaPyme S from pyme, the date as ddmmyyyy, NroVerificador 000000
    // for a new row, MarcaPromovido S, MarcaExportador N and TipoInversion A.
    const QStringList expected = {"1", "00122020", "00", "S0100001232020", "S", "10032021", "000000",
                                  "S", "N",        "A"};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(row.text(i + 1), expected.at(i)) << "column " << i + 1;
    EXPECT_FALSE(row.next());

    // The context now names the new row, holding the date as yyyymmdd (20210310) while Cabecera
    // stores it as ddmmyyyy.
    EXPECT_EQ(activeApplication(),
              "S0100001232020|00122020|00|20210310|A|000000||"
              "CUIT = 20000000001 and NroExpediente = 'S0100001232020' and RgMEP = '00122020'");
}

TEST(RegisterSequence, EachCaseOfTheStoredSequencesActsOrRefusesWithItsMessage) {
    using A = RegisterSequence::Action;
    using S = RegisterSequence::Stored;
    struct Case {
        int nueva;
        std::optional<S> stored;
        std::optional<A> action;  // none when refused
        const char* message;
        const char* field;
    };
    const char* fuel = RegisterFields::Combustible;
    // A rectification needs a stored row, while an original needs none. Over a stored row, the
    // table shows these outcomes. A repeated original is refused. Sequence 3 over 01 skips ahead
    // and is refused. Sequence 1 over 00 is refused when the stored second value is zero, whether
    // written as 000000 or 0, and "0" counts the same as "00". The same sequence or an earlier one
    // is replaced. Only the skipping case points at Secuencia; the other refusals point at the
    // fuel field.
    const Case cases[] = {
        {1, std::nullopt, std::nullopt,
         "No puede generar una solicitud RECTIFICATIVA porque no existe una ORIGINAL.", fuel},
        {0, std::nullopt, A::Add, "", ""},
        {0, S{"01", "123456"}, std::nullopt,
         "No puede generar una solicitud ORIGINAL, ya que existe RECTIFICATIVA.", fuel},
        {0, S{"00", "123456"}, std::nullopt, "La solicitud ya existe.", fuel},
        {3, S{"01", "123456"}, std::nullopt, "La secuencia no es correlativa con la DJ anterior.",
         RegisterFields::Secuencia},
        {1, S{"00", "000000"}, std::nullopt,
         "No puede crear la Secuencia indicada porque aún no generó la secuencia anterior.", fuel},
        {1, S{"0", "0"}, std::nullopt,
         "No puede crear la Secuencia indicada porque aún no generó la secuencia anterior.", fuel},
        {1, S{"00", "123456"}, A::Replace, "", ""},
        {1, S{"01", "000000"}, A::Replace, "", ""},  // the same sequence again
        {1, S{"03", "123456"}, A::Replace, "", ""},  // an earlier sequence
    };
    for (const Case& c : cases) {
        const Outcome<RegisterSequence::Action> d = RegisterSequence::decide(c.nueva, c.stored);
        // Names each case after the new sequence and the stored one, so a failure message says
        // which pair failed.
        const std::string name =
            std::to_string(c.nueva) + " over " + (c.stored ? c.stored->Secuencia.toStdString() : "none");
        ASSERT_EQ(d.ok(), c.action.has_value()) << name;
        if (d.ok()) {
            EXPECT_EQ(d.value(), *c.action) << name;
            continue;
        }
        EXPECT_EQ(d.refusal().message, QString::fromUtf8(c.message)) << name;
        EXPECT_EQ(d.refusal().field, QString::fromLatin1(c.field)) << name;
    }
}

TEST_F(RegisterServiceTest, ANextSequenceReplacesTheRowAndRenumbersTheItems) {
    storeHeader(QStringLiteral("00"), QStringLiteral("123456"), QStringLiteral("10032021"));
    storeOperation(QStringLiteral("01"), QStringLiteral("01022021"), QStringLiteral("0001"),
                   QStringLiteral("00000001"), 20111111112.0);
    // The context holds the stored row's verificador, so the test can see it reset when the row is
    // replaced.
    context.NroVerificadorActivo = QStringLiteral("123456");

    const Outcome<> outcome = accept(rectifying(1, QStringLiteral("10/03/2021")));
    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
    EXPECT_EQ(count(QStringLiteral("Cabecera")), 1);
    // The row is replaced in place: still one row, now sequence 01 with verificador 000000.
    EXPECT_EQ(column(QStringLiteral("SELECT Secuencia || NroVerificador FROM Cabecera")),
              QStringList{QStringLiteral("01000000")});
    // The stored operation's item, 0001, is renumbered to 0000.
    EXPECT_EQ(column(QStringLiteral("SELECT Item FROM Rubro7Det")), QStringList{QStringLiteral("0000")});
    EXPECT_EQ(context.NroVerificadorActivo, QStringLiteral("000000"));
    EXPECT_TRUE(messages.boxes.isEmpty());  // the date did not move back: no question
}

TEST_F(RegisterServiceTest, AnEarlierFilingDateAsksBeforeDeletingLaterOperations) {
    struct Case {
        Messages::Answer answer;
        QStringList operationsLeft;
        QStringList itemsLeft;
    };
    // With the stored date 10/03/2021 and the new date 01/03/2021, only the 05/03 operation lies
    // after the new date. The operations of 28/02 and of 01/03 itself stay either way.
    const Case cases[] = {
        {Messages::Answer::No, {"00000001", "00000002", "00000003"}, {"00000001", "00000002", "00000003"}},
        {Messages::Answer::Yes, {"00000001", "00000003"}, {"00000001", "00000003"}},
    };
    for (const Case& c : cases) {
        // Each case starts from empty tables and no recorded boxes, so the Yes case does not see
        // the rows or question of the No case.
        ASSERT_TRUE(
            db->exec(QStringLiteral("DELETE FROM Cabecera; DELETE FROM Rubro7Cab; DELETE FROM Rubro7Det")));
        messages.boxes.clear();
        storeHeader(QStringLiteral("00"), QStringLiteral("123456"), QStringLiteral("10032021"));
        // Dated before, between and equal to... the new date is 01/03/2021, the stored one 10/03/2021.
        storeOperation(QStringLiteral("01"), QStringLiteral("28022021"), QStringLiteral("0001"),
                       QStringLiteral("00000001"), 20111111112.0);
        storeOperation(QStringLiteral("66"), QStringLiteral("05032021"), QStringLiteral("0000"),
                       QStringLiteral("00000002"), 50000000016.0, key(), QStringLiteral("0009"));
        storeOperation(QStringLiteral("01"), QStringLiteral("01032021"), QStringLiteral("0001"),
                       QStringLiteral("00000003"), 20111111112.0);
        messages.answers.enqueue(c.answer);

        const Outcome<> outcome = accept(rectifying(1, QStringLiteral("01/03/2021")));
        ASSERT_EQ(messages.boxes.size(), 1);
        EXPECT_EQ(messages.boxes.first().caption, QStringLiteral("CONFIRMAR"));
        EXPECT_EQ(messages.boxes.first().buttons, Messages::Buttons::YesNo);
        EXPECT_EQ(messages.boxes.first().text, RegisterService::laterDatedQuestion());
        EXPECT_EQ(column(QStringLiteral("SELECT NroComprobante FROM Rubro7Cab ORDER BY 1")),
                  c.operationsLeft);
        EXPECT_EQ(column(QStringLiteral("SELECT NroComprobante FROM Rubro7Det ORDER BY 1")), c.itemsLeft);
        // No refuses with an empty message that points at the filing date. Nothing more is shown,
        // and the stored row keeps sequence 00 and its old date.
        if (c.answer == Messages::Answer::No) {
            ASSERT_TRUE(outcome.refused());
            EXPECT_TRUE(outcome.refusal().message.isEmpty());
            EXPECT_EQ(outcome.refusal().field, QString::fromLatin1(RegisterFields::FechaPresentacion));
            EXPECT_EQ(column(QStringLiteral("SELECT Secuencia || FechaPresentacion FROM Cabecera")),
                      QStringList{QStringLiteral("0010032021")});
        } else {
            ASSERT_TRUE(outcome.ok());
            EXPECT_EQ(column(QStringLiteral("SELECT Secuencia || FechaPresentacion FROM Cabecera")),
                      QStringList{QStringLiteral("0101032021")});
        }
    }
}

TEST_F(RegisterServiceTest, ADatabaseErrorWhileSavingLeavesNothingHalfDone) {
    // Adding: the header insert fails.
    ASSERT_TRUE(db->exec(QStringLiteral(
        "CREATE TRIGGER falla BEFORE INSERT ON Cabecera BEGIN SELECT RAISE(ABORT, 'falla simulada'); END")));
    // With the insert aborted, the message carries the database text and says that nothing was
    // saved, and the context is not made active.
    Outcome<> outcome = accept(validEntry());
    ASSERT_TRUE(outcome.failed());
    EXPECT_TRUE(outcome.message().contains(QStringLiteral("falla simulada")));
    EXPECT_TRUE(outcome.message().contains(QStringLiteral("No se guardó ningún cambio.")));
    EXPECT_EQ(count(QStringLiteral("Cabecera")), 0);
    EXPECT_TRUE(context.CondicionActiva.isEmpty());

    // Replacing after Yes to the question: the later operation, the items' numbers and the row all stay.
    ASSERT_TRUE(db->exec(QStringLiteral("DROP TRIGGER falla")));
    storeHeader(QStringLiteral("00"), QStringLiteral("123456"), QStringLiteral("10032021"));
    storeOperation(QStringLiteral("01"), QStringLiteral("05032021"), QStringLiteral("0001"),
                   QStringLiteral("00000001"), 20111111112.0);
    storeOperation(QStringLiteral("01"), QStringLiteral("28022021"), QStringLiteral("0001"),
                   QStringLiteral("00000002"), 20111111112.0);
    // This trigger aborts any update of Rubro7Det items. The whole replacement must then leave the
    // operations, the item numbers and the header (sequence 00, verificador 123456) exactly as
    // before.
    ASSERT_TRUE(
        db->exec(QStringLiteral("CREATE TRIGGER falla2 BEFORE UPDATE ON Rubro7Det BEGIN SELECT RAISE(ABORT, "
                                "'falla simulada'); END")));
    messages.answers.enqueue(Messages::Answer::Yes);
    outcome = accept(rectifying(1, QStringLiteral("01/03/2021")));
    ASSERT_TRUE(outcome.failed());
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 2);
    EXPECT_EQ(column(QStringLiteral("SELECT Item FROM Rubro7Det")),
              (QStringList{QStringLiteral("0001"), QStringLiteral("0001")}));
    EXPECT_EQ(column(QStringLiteral("SELECT Secuencia || NroVerificador FROM Cabecera")),
              QStringList{QStringLiteral("00123456")});
}

TEST_F(RegisterServiceTest, FindTellsAnUnreadableRegisterFromAMissingApplication) {
    RegisterService service(context, messages);
    const Outcome<std::optional<RegisterRow>> missing = service.find(key());
    // A missing application is not an error: the result is ok and holds no value.
    ASSERT_TRUE(missing.ok());
    EXPECT_FALSE(missing.value());

    // With the table renamed, the read fails, and the message names Cabecera, so callers can tell
    // a broken register from an absent row.
    ASSERT_TRUE(db->exec(QStringLiteral("ALTER TABLE Cabecera RENAME TO CabeceraApartada")));
    const Outcome<std::optional<RegisterRow>> unreadable = service.find(key());
    ASSERT_TRUE(unreadable.failed());
    EXPECT_TRUE(unreadable.message().contains(QStringLiteral("Cabecera")))
        << unreadable.message().toStdString();
}

TEST_F(RegisterServiceTest, DeleteRemovesTheApplicationsDataButNotItsResponsiblePerson) {
    const ApplicationKey other{kTaxpayer, QStringLiteral("S0100009992021"), QStringLiteral("00012021")};
    // Both keys get a header, an operation, a location and a DatosGeneracion row. Removing key()
    // must clear its rows from the four tables and leave both rows of DatosGeneracion.
    for (const ApplicationKey& k : {key(), other}) {
        storeHeader(QStringLiteral("00"), QStringLiteral("000000"), QStringLiteral("10032021"), k);
        storeOperation(QStringLiteral("01"), QStringLiteral("05032021"), QStringLiteral("0001"),
                       QStringLiteral("00000001"), 20111111112.0, k);
        ASSERT_TRUE(
            db->run(QStringLiteral(
                        "INSERT INTO LocalizacionProyecto (CUIT, NroExpediente, RgMEP) VALUES (?1, ?2, ?3)"),
                    k.values()));
        ASSERT_TRUE(db->run(
            QStringLiteral("INSERT INTO DatosGeneracion (CUIT, NroExpediente, RgMEP, TipoDocResponsable, "
                           "CUITResponsable, ApynResponsable, CargoResponsable) VALUES (?1, ?2, ?3, "
                           "'80', '20111111112', 'RESPONSABLE', '01')"),
            k.values()));
    }
    RegisterService service(context, messages);
    ASSERT_TRUE(service.remove(key()).ok());
    for (const char* table : {"Cabecera", "Rubro7Cab", "Rubro7Det", "LocalizacionProyecto"})
        EXPECT_EQ(column(QStringLiteral("SELECT NroExpediente FROM %1").arg(QLatin1String(table))),
                  QStringList{other.NroExpediente})
            << table;
    EXPECT_EQ(count(QStringLiteral("DatosGeneracion")), 2);

    // A failing deletion keeps all four tables as they were.
    ASSERT_TRUE(
        db->exec(QStringLiteral("CREATE TRIGGER falla BEFORE DELETE ON LocalizacionProyecto BEGIN SELECT "
                                "RAISE(ABORT, 'falla simulada'); END")));
    const Outcome<> outcome = service.remove(other);
    ASSERT_TRUE(outcome.failed());
    EXPECT_TRUE(outcome.message().startsWith(QStringLiteral("Error # "))) << outcome.message().toStdString();
    EXPECT_TRUE(outcome.message().contains(QStringLiteral(" se generó por ")));
    EXPECT_TRUE(outcome.message().contains(QStringLiteral("\nfalla simulada")));
    for (const char* table : {"Cabecera", "Rubro7Cab", "Rubro7Det", "LocalizacionProyecto"})
        EXPECT_EQ(count(QLatin1String(table)), 1) << table;
}

TEST_F(RegisterServiceTest, DeleteAsksAWarningQuestion) {
    RegisterService service(context, messages);
    messages.answers.enqueue(Messages::Answer::No);
    // On a No answer, confirmDelete returns false after asking exactly once, as a warning.
    EXPECT_FALSE(service.confirmDelete());
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.boxes.first().caption, QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(messages.boxes.first().icon, Messages::Icon::Warning);
    EXPECT_EQ(messages.boxes.first().text,
              QStringLiteral("¿Está seguro de querer eliminar el período seleccionado ?"));
}

TEST_F(RegisterServiceTest, GridListsTheTaxpayersRowsInStoredOrder) {
    const ApplicationKey second{kTaxpayer, QStringLiteral("S0100000012021"), QStringLiteral("00012021")};
    const ApplicationKey stranger{20111111112.0, QStringLiteral("S0100000022021"),
                                  QStringLiteral("00022021")};
    storeHeader(QStringLiteral("00"), QStringLiteral("000000"), QStringLiteral("10032021"));
    // The date 1052006 is stored without its leading zero and is shown as 01/05/2006.
    storeHeader(QStringLiteral("02"), QStringLiteral("654321"), QStringLiteral("1052006"), second);
    storeHeader(QStringLiteral("00"), QStringLiteral("000000"), QStringLiteral("10032021"), stranger);

    RegisterService service(context, messages);
    std::unique_ptr<QueryModel> model(service.createGridModel(nullptr));
    const Outcome<> read = model->refresh();
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    // The row of stranger belongs to another taxpayer, so the grid holds only the two rows of
    // kTaxpayer.
    ASSERT_EQ(model->rowCount(), 2);
    ASSERT_EQ(model->columnCount(), 10);
    const QStringList headers = {"T.Comb.",        "Proy.Promov.",  "N° Res. Ministerial", "Secuencia",
                                 "N° Expediente",  "Marca Pyme",    "Fecha Presentación",  "Marca Exportador",
                                 "Tipo Inversión", "N° Verificador"};
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), headers.at(c));
    EXPECT_EQ(model->data(model->index(0, 4)).toString(), key().NroExpediente);
    EXPECT_EQ(model->data(model->index(0, 6)).toString(), QStringLiteral("10/03/2021"));
    EXPECT_EQ(model->data(model->index(1, 6)).toString(), QStringLiteral("01/05/2006"));
    EXPECT_EQ(RegisterService::rowOf(*model, 1).NroVerificador, QStringLiteral("654321"));
    // Another taxpayer's application is not in the grid, whatever its key.
    EXPECT_EQ(RegisterService::rowOfKey(*model, key()), 0);
    EXPECT_EQ(RegisterService::rowOfKey(*model, second), 1);
    // rowOfKey returns -1 for a key with no row in the grid.
    EXPECT_EQ(RegisterService::rowOfKey(*model, stranger), -1);

    const Outcome<QList<RegisterRow>> listing = service.applications();
    ASSERT_TRUE(listing.ok());
    ASSERT_EQ(listing->size(), 2);
    EXPECT_EQ(listing->at(1).Secuencia, QStringLiteral("02"));
}

TEST_F(RegisterServiceTest, SelectingARowMakesItTheActiveApplication) {
    RegisterService service(context, messages);
    // The values follow the grid's column order: MarcaTC 2, MarcaPromovido N, RgMEP, Secuencia 03,
    // expediente, MarcaPyme S, date, MarcaExportador N, TipoInversion B and verificador 654321.
    RegisterRow row{"2", "N", "00122020", "03", "S0100001232020", "S", "1052006", "N", "B", "654321"};
    const std::optional<RegisterEntry> shown = service.select(row);
    ASSERT_TRUE(shown);
    // The entry is split from the row: RgMEP 00122020 gives 0012 and 2020, Secuencia 03 gives 3,
    // exp2 0000123 comes out of S0100001232020, and 1052006 is padded to 01/05/2006.
    EXPECT_EQ(shown->nroRG, QStringLiteral("0012"));
    EXPECT_EQ(shown->anioRG, QStringLiteral("2020"));
    EXPECT_EQ(shown->secuencia, 3);
    EXPECT_EQ(shown->exp2, QStringLiteral("0000123"));
    EXPECT_EQ(shown->fechaPresentacion, QStringLiteral("01/05/2006"));
    EXPECT_TRUE(shown->pyme);
    EXPECT_FALSE(shown->exportador);
    EXPECT_EQ(activeApplication(),
              "S0100001232020|00122020|03|20060501|B|654321|0|"
              "CUIT = 20000000001 and NroExpediente = 'S0100001232020' and RgMEP = '00122020'");

    // A row with no MarcaTC is rejected and leaves the cleared context untouched.
    row.MarcaTC.clear();
    context.CondicionActiva.clear();
    EXPECT_FALSE(service.select(row));
    EXPECT_TRUE(context.CondicionActiva.isEmpty());
}

TEST(RegisterLists, SequenceList) {
    const QStringList entries = RegisterService::LlenoSecuencia();
    ASSERT_EQ(entries.size(), 100);
    EXPECT_EQ(entries.at(0), QStringLiteral("Original"));
    EXPECT_EQ(entries.at(1), QStringLiteral("Rectificativa 1"));
    EXPECT_EQ(entries.at(99), QStringLiteral("Rectificativa 99"));
}

TEST(RegisterMenus, ManejoMenuOpensOperationsOnlyWhileNoFilingWasGenerated) {
    ContextoTrabajo context;
    RecordingMenus menus;
    RegisterMenus register_(context, &menus);
    for (const char* verificador : {"000000", "0", "123456", ""}) {
        context.NroVerificadorActivo = QString::fromLatin1(verificador);
        // The flags are reset on every pass, so each must be set by this call of ManejoMenu.
        menus.archivo = menus.solicitud = menus.generar = false;
        register_.ManejoMenu();
        EXPECT_TRUE(menus.archivo && menus.solicitud && menus.generar) << verificador;
        // operaciones is open exactly when RegisterChecks::valueOf reads the verificador as zero.
        // The other three flags are set whatever the verificador.
        EXPECT_EQ(menus.operaciones, RegisterChecks::valueOf(context.NroVerificadorActivo) == 0)
            << verificador;
    }
    context.CuitInformante = kTaxpayer;
    context.ApynInformante = QStringLiteral("PETROLERA DEL NORTE SOCIEDAD ANONIMA");
    context.NroPresentacion = QStringLiteral("0");
    // The status after a deletion shows the taxpayer and presentation number, with the name cut to
    // 25 characters.
    register_.deletedStatus();
    EXPECT_EQ(menus.statuses.last(),
              "INFORMANTE ACTIVO: 20-00000000-1 PETROLERA DEL NORTE SOCIE - N° Presentación: 0");
}
