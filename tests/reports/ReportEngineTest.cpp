/*
 * Runs ReportEngine end to end: a template in the engine's directive syntax and a
 * password-protected data file with 90 Movimientos rows. Each test changes one ReportRequest field
 * and checks the produced report, its PDF text or its failure code. Failure codes and their
 * messages come from ReportCode. The last test checks how ReportFormula splits "Name='value'"
 * text.
 */
#include "support/PdfText.h"

#include "reports/ReportEngine.h"
#include "reports/ReportFormula.h"
#include "storage/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Opens the data file both when the fixture creates it and when a request reads it; the
// wrong-password case changes only the request's copy.
const QString kPassword = QStringLiteral("clave-de-prueba");

// Declares the source table, the only formula names allowed (Titulo and Pie), two decimals for
// Importe, and the header, body and footer sections. "Nombre Largo" checks a column name with a
// space.
const char* kTemplate = R"({{! A small report for the engine's checks. }}
{{!source Movimientos}}
{{!formulas Titulo Pie}}
{{!decimals 2 Importe}}
{{!section header}}
<p><b>{{Titulo}}</b> Página {{page}} de {{pages}}</p>
{{!section body}}
<table><thead><tr><th>Código</th><th>Detalle</th><th>Importe</th></tr></thead>
{{#rows}}<tr><td>{{Codigo}}</td><td>{{Nombre Largo}}</td><td>{{Importe}}</td></tr>
{{/rows}}</table>
<p>Total {{#totals}}{{Importe}}{{/totals}} en {{count}} filas</p>
{{!section footer}}
<p>{{Pie}}</p>
)";

// A program folder with the template and a data file with a table of movements.
class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        QFile file(folder.filePath(QStringLiteral("prueba.rpt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kTemplate);
        file.close();
        QString error;
        auto db = Database::open(dataFile(), kPassword, Database::Mode::Create, &error);
        ASSERT_TRUE(db) << error.toStdString();
        ASSERT_TRUE(db->exec(QStringLiteral(
            "CREATE TABLE Movimientos (Codigo TEXT, \"Nombre Largo\" TEXT, Importe DOUBLE, Grupo TEXT)")));
        // 90 rows, enough to fill more than one portrait page.
        add(*db, 90);
    }

    // Codes run C001 to C090 and amounts are 1234.5 times the index. The sum for 90 rows is 1234.5
    // × 4095 = 5,055,277.5.
    void add(Database& db, int count, const QString& grupo = QStringLiteral("A")) {
        for (int i = 1; i <= count; ++i)
            ASSERT_TRUE(db.run(QStringLiteral("INSERT INTO Movimientos VALUES (?1, ?2, ?3, ?4)"),
                               {QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')),
                                QStringLiteral("Detalle <%1>").arg(i), 1234.5 * i, grupo}));
    }

    QString dataFile() const { return folder.filePath(QStringLiteral("datos.db")); }

    // The empty formula entry and the spaces in "Pie = 'fin '" are accepted.
    ReportRequest request() const {
        ReportRequest r;
        r.templateFolder = folder.path();
        r.templateName = QStringLiteral("prueba.rpt");
        r.dataFile = dataFile();
        r.password = kPassword;
        r.title = QStringLiteral("Prueba");
        r.formulas = {QStringLiteral("Titulo='LISTADO DE PRUEBA'"), QString(),
                      QStringLiteral("Pie = 'fin '")};
        return r;
    }

    QStringList pdf(const ProducedReport& produced) const {
        const QString path = folder.filePath(QStringLiteral("salida.pdf"));
        EXPECT_TRUE(ReportEngine::writePdf(*produced.value(), path, QStringLiteral("Prueba")).ok());
        return pdfPages(path);
    }

    QTemporaryDir folder;
};

TEST_F(EngineFixture, RendersFormulasRowsTotalsAndPageNumbersIntoPdf) {
    ReportRequest r = request();
    // false here gives descending order, as the check that C090 comes before C001 shows.
    r.sort = {{QStringLiteral("Codigo"), false}};
    const ProducedReport produced = ReportEngine::produce(r);
    ASSERT_TRUE(produced.ok()) << produced.message().toStdString();
    const QStringList pages = pdf(produced);
    ASSERT_GE(pages.size(), 2) << "90 rows do not fit on one portrait page";
    // The PDF has exactly the page count the produced report reports.
    ASSERT_EQ(pages.size(), produced.value()->pageCount());
    for (int i = 0; i < pages.size(); ++i) {
        const QString& page = pages.at(i);
        EXPECT_TRUE(page.contains(QStringLiteral("LISTADO DE PRUEBA"))) << i;
        EXPECT_TRUE(page.contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(pages.size()))) << i;
        EXPECT_TRUE(page.contains(QStringLiteral("Código"))) << "the table heading repeats on page " << i;
        EXPECT_TRUE(page.contains(QStringLiteral("fin"))) << i;
    }
    const QString all = pages.join(QString());
    // Descending sort, grouped amounts with two decimals, markup in values shown as text.
    EXPECT_LT(all.indexOf(QStringLiteral("C090")), all.indexOf(QStringLiteral("C001")));
    EXPECT_TRUE(all.contains(QStringLiteral("Detalle <7>")));
    // Row 40: 1234.5 × 40 = 49,380, printed as "49.380,00".
    EXPECT_TRUE(all.contains(QStringLiteral("49.380,00")));
    EXPECT_TRUE(all.contains(QStringLiteral("Total 5.055.277,50 en 90 filas")));
}

TEST_F(EngineFixture, SelectionIsBoundAndSortIsByKnownColumn) {
    {
        QString error;
        auto db = Database::open(dataFile(), kPassword, Database::Mode::ReadWrite, &error);
        // The block closes this connection before produce opens the file again.
        add(*db, 2, QStringLiteral("B' OR '1'='1"));
    }
    ReportRequest r = request();
    // The value is full of quotes and OR. It matches only the two rows stored with that exact
    // text, so it is compared as a value.
    r.selection = {{QStringLiteral("Grupo"), QStringLiteral("B' OR '1'='1")}};
    const ProducedReport produced = ReportEngine::produce(r);
    ASSERT_TRUE(produced.ok()) << produced.message().toStdString();
    EXPECT_TRUE(produced.value()->bodyText().contains(QStringLiteral("en 2 filas")))
        << produced.value()->bodyText().toStdString();

    r.selection = {{QStringLiteral("Grupo"), QStringLiteral("A")}};
    // Sorting by a name that is not a column of the table is refused with 20509.
    r.sort = {{QStringLiteral("Importe DESC; DROP TABLE Movimientos"), true}};
    const ProducedReport unknownSort = ReportEngine::produce(r);
    ASSERT_TRUE(unknownSort.failed());
    EXPECT_EQ(unknownSort.failure().number, 20509);
}

TEST_F(EngineFixture, FailuresMapToResultCodesWithMessages) {
    struct Case {
        const char* name;
        std::function<void(ReportRequest&)> change;
        int code;
        const char* message;
    };
    // Each case changes one thing and expects its code and the message that ReportCode gives for
    // it.
    const QList<Case> cases = {
        {"missing template", [](ReportRequest& r) { r.templateName = QStringLiteral("noexiste.rpt"); }, 20504,
         "Ha especificado un informe que no existe."},
        {"unknown formula", [](ReportRequest& r) { r.formulas << QStringLiteral("Otra='x'"); }, 20510,
         "El nombre del fórmula especificado no es válido o no existe."},
        {"formula without quotes", [](ReportRequest& r) { r.formulas << QStringLiteral("Titulo=x"); }, 20515,
         "Hay un error en el texto reemplazado en la fórmula. Revise la sintaxis y repítala."},
        // The user stopped it: nothing to tell.
        {"stopped by its progress", [](ReportRequest& r) { r.progress = [] { return false; }; }, 20545, ""},
        {"missing table",
         [this](ReportRequest&) {
             QString error;
             auto db = Database::open(dataFile(), kPassword, Database::Mode::ReadWrite, &error);
             db->exec(QStringLiteral("DROP TABLE Movimientos"));
         },
         20537, "La tabla especificada no se encuentra."},
        {"wrong password", [](ReportRequest& r) { r.password = QStringLiteral("otra"); }, 20531,
         "La contraseña especificada es incorrecta."},
        {"missing data file", [](ReportRequest& r) { r.dataFile += QStringLiteral(".no"); }, 20533,
         "Imposible abrir base de datos. Hay algún problema en la base de datos que ha especificado. Puede "
         "necesitar comprobarla con el comando Base de datos/Comprobar base de datos."},
    };
    for (const Case& c : cases) {
        ReportRequest r = request();
        c.change(r);
        const ProducedReport produced = ReportEngine::produce(r);
        ASSERT_TRUE(produced.failed()) << c.name;
        EXPECT_EQ(produced.failure().number, c.code) << c.name;
        // The message is looked up from the code alone. 20545 has an empty message, because the
        // user stopped the run.
        EXPECT_EQ(ReportCode::message(produced.failure().number), QString::fromUtf8(c.message)) << c.name;
    }
    // Both success codes are successes; any other code is a failure carrying it.
    for (const int code : {ReportCode::Success, ReportCode::SuccessToo})
        EXPECT_TRUE(ReportCode::outcome(code, QStringLiteral("prueba.rpt"), {}).ok()) << code;
    const Outcome<> failed = ReportCode::outcome(ReportCode::PrintToFileFailed, QStringLiteral("prueba.rpt"),
                                                 QStringLiteral("sin lugar"));
    ASSERT_TRUE(failed.failed());
    EXPECT_EQ(failed.failure().number, ReportCode::PrintToFileFailed);
    EXPECT_EQ(failed.failure().text, QStringLiteral("sin lugar"));
    // A code with no entry has no message.
    EXPECT_TRUE(ReportCode::message(20000).isEmpty());
}

TEST(ReportFormula, ParsesNameAndQuotedValue) {
    struct Case {
        const char* text;
        bool valid;
        const char* name;
        const char* value;
    };
    // The name is the text before '=', with spaces allowed around it. The value runs from the
    // first single quote to the last, so O'BRIEN keeps its inner quote and a trailing space inside
    // the quotes stays. A missing name, a value without quotes, or no '=' makes the formula
    // invalid.
    for (const Case& c :
         {Case{"Estado='N° VERIFICADOR: 004711 '", true, "Estado", "N° VERIFICADOR: 004711 "},
          Case{"Responsable_Apyn= 'APELLIDO: O'BRIEN'", true, "Responsable_Apyn", "APELLIDO: O'BRIEN"},
          Case{"Version = 'BETA 01.00.016'", true, "Version", "BETA 01.00.016"},
          Case{"Estado=''", true, "Estado", ""}, Case{"='x'", false, "", ""}, Case{"Estado=x", false, "", ""},
          Case{"Estado", false, "", ""}}) {
        const auto formula = ReportFormula::parse(QString::fromUtf8(c.text));
        ASSERT_EQ(bool(formula), c.valid) << c.text;
        if (formula) {
            EXPECT_EQ(formula->name, QString::fromUtf8(c.name)) << c.text;
            EXPECT_EQ(formula->value, QString::fromUtf8(c.value)) << c.text;
        }
    }
}

}  // namespace
