/*
 * Exercises the command-line frame with two test commands in a private registry. WhoCommand needs
 * a taxpayer, so the frame must read the --cuit taxpayer from the host before run; AskCommand adds
 * its own options and asks a yes/no question. The tests check which argument lists the frame
 * refuses with Usage, how command options and positional arguments reach run, and which start-up
 * failures end in Refused or Failure. Further tests pin CliOutput formatting, the design command
 * against a hand-written or freshly created application database, and the exit code of the built
 * executable.
 */
#include "cli/CliApplication.h"
#include "cli/CliCommand.h"
#include "cli/CliOutput.h"
#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/ExitStatus.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Database.h"
#include "support/CliRun.h"
#include "support/TempProgramFolder.h"

#include <QCommandLineParser>
#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Prints the taxpayer that the frame read from the host.
class WhoCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("who"); }
    QString synopsis() const override { return QString(); }
    // Needs::Taxpayer makes the frame demand --cuit and fill session.context() from the host
    // before run is called; without --cuit the frame refuses with Usage.
    Needs needs() const override { return Needs::Taxpayer; }
    int run(CliSession& session, const QCommandLineParser&) override {
        const ContextoTrabajo& c = session.context();
        // printLine joins the fields with tabs and ends the line, as the expected text of
        // ReadsTheTaxpayerOfCuitFromTheHost shows; the CUIT goes through CliOutput::number, so it
        // prints as digits without dashes.
        session.printLine(
            {CliOutput::number(c.CuitInformante), c.ApynInformante, c.MesCierre, c.DomicilioFiscal});
        return ExitStatus::Done;
    }
};

// Takes one --kind option and answers a question from --yes.
class AskCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("ask"); }
    QString synopsis() const override { return QStringLiteral("--kind K [--yes]"); }
    void addOptions(QCommandLineParser& parser) const override {
        parser.addOption({QStringLiteral("kind"), QString(), QStringLiteral("K")});
        parser.addOption({QStringLiteral("yes"), QString()});
    }
    int run(CliSession& session, const QCommandLineParser& arguments) override {
        // The answer is queued only when --yes is given; with nothing queued askYesNo returns
        // false, so the frame answers questions from flags and never waits for the terminal.
        if (arguments.isSet(QStringLiteral("yes")))
            session.messages().queueAnswer(Messages::Answer::Yes);
        const bool yes = session.messages().askYesNo(QStringLiteral("CONFIRMAR"), QStringLiteral("¿Sigo?"));
        // Absent values print as empty fields: --yes alone gives an empty kind, Si and an empty
        // positional list.
        session.printLine({arguments.value(QStringLiteral("kind")),
                           yes ? QStringLiteral("Si") : QStringLiteral("No"),
                           arguments.positionalArguments().join(QLatin1Char(','))});
        return ExitStatus::Done;
    }
};

// Passes the current directory and the given registry to runCli, so callers must name the folder
// with --folder themselves.
CliRun runTool(const CommandRegistry& registry, const QStringList& arguments) {
    return runCli(arguments, QDir::currentPath(), registry);
}

CommandRegistry testRegistry() {
    CommandRegistry registry;
    registry.add<WhoCommand>();
    registry.add<AskCommand>();
    return registry;
}

// With domicile false the taxpayer is stored without a domicile, which the frame refuses like a
// taxpayer that is not there.
void addTaxpayer(const TempProgramFolder& folder, const QString& cuit, bool domicile) {
    ASSERT_TRUE(folder.addToHost({.cuit = cuit,
                                  .name = QStringLiteral("PETROLERA DEL NORTE SA"),
                                  .closingMonth = 9,
                                  .withDomicile = domicile,
                                  .street = QStringLiteral("Belgrano"),
                                  .number = QStringLiteral("10"),
                                  .locality = QStringLiteral("Salta")}));
}

TEST(CliFrame, RefusesWrongUsageWithStatusTwo) {
    TempProgramFolder folder;
    const CommandRegistry registry = testRegistry();
    // In order: no arguments, no command, an unknown command, an unknown global option, an unknown
    // option of ask, who without --cuit, an empty --cuit, and a --folder that does not exist; each
    // must give Usage, no standard output and the usage line on standard error.
    const QList<QStringList> cases = {
        {},
        {QStringLiteral("--folder"), folder.path()},
        {QStringLiteral("--folder"), folder.path(), QStringLiteral("nada")},
        {QStringLiteral("--folder"), folder.path(), QStringLiteral("--otra"), QStringLiteral("ask")},
        {QStringLiteral("--folder"), folder.path(), QStringLiteral("ask"), QStringLiteral("--otra")},
        {QStringLiteral("--folder"), folder.path(), QStringLiteral("who")},  // needs --cuit
        {QStringLiteral("--folder"), folder.path(), QStringLiteral("--cuit"), QString(),
         QStringLiteral("who")},
        {QStringLiteral("--folder"), folder.file(QStringLiteral("no-existe")), QStringLiteral("ask")},
    };
    for (const QStringList& arguments : cases) {
        const CliRun run = runTool(registry, arguments);
        EXPECT_EQ(run.status, ExitStatus::Usage) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(QStringLiteral("uso: ley48217g-cli"))) << run.err.toStdString();
    }
}

TEST(CliFrame, ParsesTheCommandsOwnOptionsAndAnswersQuestionsOnlyFromFlags) {
    TempProgramFolder folder;
    const CommandRegistry registry = testRegistry();
    const QStringList base = {QStringLiteral("--folder"), folder.path(), QStringLiteral("ask")};
    // Positional arguments may surround the command's own option: a and b are collected in order
    // while --kind takes 71.
    CliRun run = runTool(registry, base + QStringList{QStringLiteral("a"), QStringLiteral("--kind"),
                                                      QStringLiteral("71"), QStringLiteral("b")});
    EXPECT_EQ(run.status, ExitStatus::Done) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("71\tNo\ta,b\n"));
    run = runTool(registry, base + QStringList{QStringLiteral("--yes")});
    EXPECT_EQ(run.out, QStringLiteral("\tSi\t\n"));
}

TEST(CliFrame, ReadsTheTaxpayerOfCuitFromTheHost) {
    TempProgramFolder folder;
    addTaxpayer(folder, QStringLiteral("30-71111111-0"), true);
    const CliRun run =
        runTool(testRegistry(), {QStringLiteral("--folder"), folder.path(), QStringLiteral("--cuit"),
                                 QStringLiteral("30-71111111-0"), QStringLiteral("who")});
    EXPECT_EQ(run.status, ExitStatus::Done) << run.err.toStdString();
    // The closing month 9 prints as 09 and the domicile as street, number and locality padded with
    // spaces to fixed widths.
    EXPECT_EQ(run.out,
              QStringLiteral("30711111110\tPETROLERA DEL NORTE SA\t09\tBelgrano 10        Salta   \n"));
    EXPECT_TRUE(run.err.isEmpty());
}

TEST(CliFrame, StopsWithTheStartUpMessagesWithoutTheHelpDeskSentence) {
    struct Case {
        const char* name;
        QString cuit;
        bool hostDatabase;
        bool domicile;
        int status;
        QString err;  // empty: a clear message, not fixed here
    };
    const Case cases[] = {
        {"not in contribs", QStringLiteral("30711111110"), true, true, ExitStatus::Refused,
         QStringLiteral("Imposible localizar los datos del contribuyente 30711111110\n")},
        {"no domicile", QStringLiteral("30-71111111-0"), true, false, ExitStatus::Refused,
         QStringLiteral("Imposible localizar los datos del contribuyente 30-71111111-0\n")},
        {"not numeric", QStringLiteral("30-7111111X-0"), true, true, ExitStatus::Refused, QString()},
        {"no host database", QStringLiteral("30-71111111-0"), false, true, ExitStatus::Failure, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        if (c.hostDatabase)
            addTaxpayer(folder, QStringLiteral("30-71111111-0"), c.domicile);
        const CliRun run = runTool(testRegistry(), {QStringLiteral("--folder"), folder.path(),
                                                    QStringLiteral("--cuit"), c.cuit, QStringLiteral("who")});
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.out.isEmpty());
        if (!c.err.isEmpty()) {
            EXPECT_EQ(run.err, c.err);
        }
        EXPECT_FALSE(run.err.isEmpty());
        // Every case must write a message, yet none may contain the help-desk sentence.
        EXPECT_FALSE(run.err.contains(QStringLiteral("Mesa de Ayuda"))) << run.err.toStdString();
    }
}

TEST(CliOutput, PrintsNumbersInTheirShortestExactFormWithAPoint) {
    // Numbers take the shortest text that reads back exactly, with a point, no exponent for the
    // eleven-digit value and no sign for negative zero; field turns tabs and newlines into spaces
    // so a value cannot split the tab-separated line, and a null QVariant becomes empty.
    EXPECT_EQ(CliOutput::number(7.25), QStringLiteral("7.25"));
    EXPECT_EQ(CliOutput::number(-100), QStringLiteral("-100"));
    EXPECT_EQ(CliOutput::number(0.3333), QStringLiteral("0.3333"));
    EXPECT_EQ(CliOutput::number(20111111112.0), QStringLiteral("20111111112"));
    EXPECT_EQ(CliOutput::number(-0.0), QStringLiteral("0"));
    EXPECT_EQ(CliOutput::field(QVariant(QStringLiteral("a\tb\nc"))), QStringLiteral("a b c"));
    EXPECT_EQ(CliOutput::field(QVariant()), QString());
}

// The design of an existing application database, written here so that the command is tested apart from
// the database's creation.
void writeDesign(const TempProgramFolder& folder) {
    QString error;
    // Create mode opens or makes the application database with the folder's configured password;
    // the table is then dropped and recreated so only the three rows below remain.
    auto db = Database::open(ApplicationDatabase::pathIn(folder.path()), folder.settings().databasePassword,
                             Database::Mode::Create, &error);
    ASSERT_TRUE(db) << error.toStdString();
    ASSERT_TRUE(db->exec(QStringLiteral("DROP TABLE IF EXISTS DisenioImportacion")));
    ASSERT_TRUE(db->exec(QStringLiteral(
        "CREATE TABLE DisenioImportacion (Tipo INTEGER, Orden INTEGER, Descripcion TEXT, Desde "
        "TEXT, Hasta TEXT, TipoDatos TEXT, Longitud INTEGER, Formato TEXT)")));
    // Rows are inserted out of order and mixed with a kind-7 row, so listing kind 71 must filter
    // by Tipo and sort by Orden; Formato is NULL in one row and empty in another.
    const QList<QVariantList> rows = {
        {71, 2, QStringLiteral("Fecha"), QStringLiteral("17"), QStringLiteral("24"),
         QStringLiteral("Numérico"), 8, QStringLiteral("ddmmaaaa")},
        {7, 1, QStringLiteral("Tipo"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("Numérico"),
         2, QString()},
        {71, 1, QStringLiteral("Despacho"), QStringLiteral("1"), QStringLiteral("16"),
         QStringLiteral("Alfanumérico"), 16, QVariant()},
    };
    for (const QVariantList& row : rows)
        ASSERT_TRUE(db->run(
            QStringLiteral("INSERT INTO DisenioImportacion VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"), row));
}

TEST(DesignCommand, ListsTheFieldsOfOneKindInOrder) {
    TempProgramFolder folder;
    writeDesign(folder);
    const CliRun run = runTool(CommandRegistry::standard(), {QStringLiteral("--folder"), folder.path(),
                                                             QStringLiteral("design"), QStringLiteral("71")});
    EXPECT_EQ(run.status, ExitStatus::Done) << run.err.toStdString();
    // Columns are Orden, Descripcion, Desde, Hasta, TipoDatos, Longitud and Formato; the NULL
    // Formato of Despacho prints as an empty last field.
    EXPECT_EQ(run.out, QStringLiteral("1\tDespacho\t1\t16\tAlfanumérico\t16\t\n"
                                      "2\tFecha\t17\t24\tNumérico\t8\tddmmaaaa\n"));
}

TEST(DesignCommand, CreatesTheApplicationDatabaseOnFirstUseAndListsItsSeed) {
    TempProgramFolder folder;
    // Without writeDesign the first design command must create the application database file and
    // list the rows it is seeded with.
    const CliRun run = runTool(CommandRegistry::standard(), {QStringLiteral("--folder"), folder.path(),
                                                             QStringLiteral("design"), QStringLiteral("7")});
    EXPECT_EQ(run.status, ExitStatus::Done) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(ApplicationDatabase::pathIn(folder.path())));
    EXPECT_TRUE(run.out.startsWith(
        QStringLiteral("1\tTipo de comprobante\t1\t2\tNumérico\t2\tSegún tabla de comprobantes\n")))
        << run.out.toStdString();
}

TEST(DesignCommand, RefusesAnUnknownKindAndReportsAnUnreadableDatabase) {
    TempProgramFolder folder;
    writeDesign(folder);
    // No kind, a kind with no rows in the written design, and two kinds each give Usage.
    for (const QStringList& kind : {QStringList{}, QStringList{QStringLiteral("8")},
                                    QStringList{QStringLiteral("7"), QStringLiteral("71")}}) {
        const CliRun run =
            runTool(CommandRegistry::standard(),
                    QStringList{QStringLiteral("--folder"), folder.path(), QStringLiteral("design")} + kind);
        EXPECT_EQ(run.status, ExitStatus::Usage) << kind.join(QLatin1Char(' ')).toStdString();
    }

    QFile database(ApplicationDatabase::pathIn(folder.path()));
    // Overwrites the database with 8192 bytes of x so opening it fails; the command must end in
    // Failure, print nothing on standard output and name the database file in its message.
    ASSERT_TRUE(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
    database.write(QByteArray(8192, 'x'));
    database.close();
    const CliRun run = runTool(CommandRegistry::standard(), {QStringLiteral("--folder"), folder.path(),
                                                             QStringLiteral("design"), QStringLiteral("7")});
    EXPECT_EQ(run.status, ExitStatus::Failure);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(QStringLiteral("Ley48217G.MDB"))) << run.err.toStdString();
}

TEST(CliTool, ReturnsTheFramesStatusFromTheExecutable) {
    QProcess tool;
    // Runs the built executable instead of the in-process runCli, so the frame's status must
    // become the process exit code; waitForFinished counts milliseconds, a one-minute limit.
    tool.start(QStringLiteral(LEY_BUILD_DIR "/src/ley48217g-cli"), {QStringLiteral("nada")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), ExitStatus::Usage);
    EXPECT_TRUE(
        QString::fromUtf8(tool.readAllStandardError()).contains(QStringLiteral("comando desconocido: nada")));
}

}  // namespace
