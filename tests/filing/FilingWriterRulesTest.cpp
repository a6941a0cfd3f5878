/*
 * Checks the rules FilingWriter keeps when it writes a filing. These cover when items get their
 * numbers and when those numbers are kept, how amounts are rounded in item records and in the
 * trailer, and how the file is named after the verification number and replaces a file of that
 * name. They also cover what a refused or failed generation leaves behind. Each test builds an
 * application through the FilingFixture helpers and runs GeneroPresentacion with the dialog's item
 * count and total. It then reads records back by 1-based position and width, and checks the stored
 * numbers and the temporary folder.
 */
#include "filing/FileErrors.h"
#include "filing/FilingFixture.h"
#include "filing/FilingRecords.h"
#include "filing/FilingWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class FilingWriterRulesTest : public FilingFixture {
  protected:
    // Lists files and folders alike in the temporary folder, so both a leftover temporary file and
    // a folder that took the final name show up.
    QStringList temporaryFiles() const {
        return QDir(temporal).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

TEST_F(FilingWriterRulesTest, NumbersItemsOnAFirstGenerationAndReusesThemAfterwards) {
    addPlainLocation();
    addVoucher(QStringLiteral("10012021"), QStringLiteral("2"));
    addVoucher(QStringLiteral("05012021"), QStringLiteral("1"));
    int asked = 0;
    FilingWriter w = writer();
    // Each call returns the next multiple of 1111 as six digits: 001111 on the first generation
    // and 002222 on the second. This lets the test check both the number of calls and the number
    // in use.
    w.setVerificationComponent([&](const QString&, const QString&, const QString&, const QString&) {
        return QStringLiteral("%1").arg(++asked * 1111, 6, 10, QLatin1Char('0'));
    });

    // On this first generation the items are numbered in file order. The voucher of 05/01/2021 is
    // written before that of 10/01/2021 although it was stored after it, so the stored list reads
    // 0002, 0001.
    ASSERT_TRUE(w.GeneroPresentacion({2, 0}).ok());
    EXPECT_EQ(storedItems(), (QStringList{QStringLiteral("0002"), QStringLiteral("0001")}))
        << "in file order";
    EXPECT_EQ(storedVerifier(), QStringLiteral("001111"));

    // An item added since the numbering, stored as the item screen stores it.
    Item nuevo = item(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("2"));
    // The item screen stores a new item's number as three zeros; the file must still show it as
    // four.
    nuevo.item = QStringLiteral("000");
    addItem(nuevo);
    // A later generation asks the component for a new number but keeps the item numbers already
    // given.
    const Outcome<FilingWritten> second = w.GeneroPresentacion({3, 0});
    ASSERT_TRUE(second.ok()) << second.message().toStdString();
    EXPECT_EQ(asked, 2) << "the number is asked again";
    // The file name starts with this generation's six-digit number, 002222, not the first one.
    EXPECT_EQ(second->fileName, QStringLiteral("002222F48217G.TXT"));
    EXPECT_EQ(storedVerifier(), QStringLiteral("002222"));
    EXPECT_EQ(context.NroVerificadorActivo, QStringLiteral("002222"));
    const QStringList r = records(second->path);
    // Header, one location, three items and the trailer.
    ASSERT_EQ(r.size(), 6);
    // Position 116, four characters wide, holds the item number.
    EXPECT_EQ(field(r.at(2), 116, 4), QStringLiteral("0001"));
    EXPECT_EQ(field(r.at(3), 116, 4), QStringLiteral("0002"));
    EXPECT_EQ(field(r.at(4), 116, 4), QStringLiteral("0000")) << "added after the numbering";
    EXPECT_EQ(storedItems().last(), QStringLiteral("000")) << "not numbered on a later generation";
}

TEST_F(FilingWriterRulesTest, TrailerTotalsAreWholeUnitsAndItemAmountsWholeCents) {
    addPlainLocation();
    // The quotas 7.25 and 7.5 sit on either side of the rounding point, so the trailer's whole
    // units show the rounding: 7.25 gives 7 and 7.5 gives 8.
    Item caldera = item(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("1"));
    caldera.importe = 7.25;
    caldera.cuotaSin = 7.25;
    caldera.cuotaCon = 7.5;
    addVoucher(QStringLiteral("05012021"), QStringLiteral("1"), caldera);
    const Outcome<FilingWritten> outcome = generate(1, 7.25);
    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
    const QStringList r = records(outcome->path);
    // The item's amount of 7.25 is written in whole cents: 725, padded to 15 digits.
    EXPECT_EQ(field(r.at(2), 191, 15), QStringLiteral("000000000000725"));
    // Two 17-digit trailer fields: the sums of the quotas without and with benefit, in whole
    // units.
    EXPECT_EQ(field(r.at(3), 153, 34),
              QStringLiteral("00000000000000007") + QStringLiteral("00000000000000008"));
    // The dialog's total of 7.25 is written as 7 whole units.
    EXPECT_EQ(field(r.at(3), 191, 17), QStringLiteral("00000000000000007"));
}

TEST_F(FilingWriterRulesTest, NamesTheFileAfterTheNumberAndReplacesOneLeftBehind) {
    addPlainLocation();
    addVoucher(QStringLiteral("05012021"), QStringLiteral("1"));
    // A file already bearing the final name, as an earlier generation might leave it, must be
    // replaced rather than make the generation fail.
    const QString left = QDir(temporal).filePath(QStringLiteral("004711F48217G.TXT"));
    QFile old(left);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("de una generacion anterior\r\n");
    old.close();

    // The component answers 4711, which has fewer than six digits; the file name and the header
    // carry it padded to 004711.
    const Outcome<FilingWritten> outcome = generate(1, 0, QStringLiteral("4711"));
    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
    EXPECT_EQ(outcome->path, left);
    const QStringList r = records(left);
    // Only the four new records are there; nothing of the old line remains.
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(field(r.at(0), 252, 6), QStringLiteral("004711"));
    EXPECT_EQ(storedVerifier(), QStringLiteral("4711")) << "stored as the component returned it";
    // No temporary file is left beside the finished one.
    EXPECT_EQ(temporaryFiles(), QStringList{QStringLiteral("004711F48217G.TXT")});
}

TEST_F(FilingWriterRulesTest, PassesTheFourTextsToTheVerificationComponent) {
    addPlainLocation();
    addVoucher(QStringLiteral("05012021"), QStringLiteral("1"));
    // A comma separator and sequence 01 show which context values reach the component's texts.
    context.SeparadorDecimal = QLatin1Char(',');
    context.SecuenciaActiva = QStringLiteral("01");
    QStringList texts;
    FilingWriter w = writer();
    w.setVerificationComponent(
        [&](const QString& cuit, const QString& clave, const QString& importe, const QString& hora) {
            texts = {cuit, clave, importe, hora};
            return QStringLiteral("000001");
        });
    ASSERT_TRUE(w.GeneroPresentacion({1, 1234.5}).ok());
    // The CUIT arrives with its dashes, and the amount uses the context's comma as its decimal
    // separator.
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("30-71111111-0"), QStringLiteral("01S0100001232020001220200"),
                           QStringLiteral("1235,5"), QStringLiteral("143015")}));
}

TEST_F(FilingWriterRulesTest, RefusesMoreItemsThanFourDigitsCanNumberBeforeWritingAnything) {
    addPlainLocation();
    addVoucher(QStringLiteral("05012021"), QStringLiteral("1"));
    bool asked = false;
    FilingWriter w = writer();
    w.setVerificationComponent([&](const QString&, const QString&, const QString&, const QString&) {
        asked = true;
        return QStringLiteral("004711");
    });

    // A request for 10,000 items is refused on its count alone, and the message uses dots as
    // thousands separators.
    const Outcome<FilingWritten> byCount = w.GeneroPresentacion({10000, 0});
    EXPECT_TRUE(byCount.refused());
    EXPECT_EQ(byCount.message(),
              QStringLiteral("No se puede generar la solicitud porque tiene 10.000 ítems: el archivo de la "
                             "presentación admite como máximo 9.999 ítems."));

    // The dialog's count aside, the items the file would hold are counted too.
    ASSERT_TRUE(db->exec(QStringLiteral("BEGIN")));
    // The voucher already holds one item, so 9,999 copies inserted in one transaction bring the
    // total to 10,000 while the request claims 9,999.
    Item copia = item(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("1"));
    for (int i = 1; i < 10000; ++i)
        addItem(copia);
    ASSERT_TRUE(db->exec(QStringLiteral("COMMIT")));
    const Outcome<FilingWritten> byItems = w.GeneroPresentacion({9999, 0});
    EXPECT_TRUE(byItems.refused());
    EXPECT_TRUE(byItems.message().contains(QStringLiteral("9.999"))) << byItems.message().toStdString();

    // Neither refusal asked for a number, wrote a file or changed the stored verifier and item
    // numbers.
    EXPECT_FALSE(asked);
    EXPECT_TRUE(temporaryFiles().isEmpty());
    EXPECT_EQ(storedVerifier(), QStringLiteral("000000"));
    EXPECT_EQ(storedItems().first(), QStringLiteral("0000"));
}

TEST_F(FilingWriterRulesTest, AFailureOnTheWayLeavesNoFinishedFileAndTheOldNumbers) {
    addPlainLocation();
    addVoucher(QStringLiteral("05012021"), QStringLiteral("1"));
    addVoucher(QStringLiteral("06012021"), QStringLiteral("2"));
    const QString finished = QDir(temporal).filePath(QStringLiteral("004711F48217G.TXT"));

    // The file's own failures carry the number that offers a retry (52: the folder is not there).
    struct Case {
        const char* what;
        std::function<void(FilingWriter&)> arrange;
        int numero;
    };
    // The trigger case must stay last: the trigger is never dropped, so any case after it would
    // also fail on the update.
    const Case cases[] = {
        {"the final name is taken while the file is written",
         [&](FilingWriter& w) {
             // When progress reports record 3, a folder is made at the final name, so the finished
             // file cannot take that name.
             w.setProgress([&](int nReg, int) {
                 if (nReg == 3)
                     QDir().mkdir(finished);
             });
         },
         FileErrors::AccessFailure},
        {"the temporary folder is gone",
         [&](FilingWriter&) { ASSERT_TRUE(QDir(temporal).removeRecursively()); }, FileErrors::Unavailable},
        {"the database refuses the new numbers",
         [&](FilingWriter&) {
             // The trigger aborts every update of Cabecera, so storing the new numbers fails.
             ASSERT_TRUE(
                 db->exec(QStringLiteral("CREATE TRIGGER sin_cambios BEFORE UPDATE ON Cabecera BEGIN "
                                         "SELECT RAISE(ABORT, 'solo lectura'); END")));
         },
         0},
    };
    for (const Case& c : cases) {
        // A fresh writer for each case, so no progress callback carries over to the next one.
        FilingWriter w = writer();
        c.arrange(w);
        const Outcome<FilingWritten> outcome = w.GeneroPresentacion({2, 0});
        EXPECT_TRUE(outcome.failed()) << c.what;
        EXPECT_EQ(outcome.failure().number, c.numero) << c.what;
        // The second case removed the temporary folder. It is made again before the folder is
        // listed and before the next case needs it.
        QDir().mkpath(temporal);
        EXPECT_TRUE(outcome.message().endsWith(QStringLiteral("La solicitud quedó como estaba."))) << c.what;
        EXPECT_FALSE(QFileInfo(finished).isFile()) << c.what;
        QStringList left = temporaryFiles();
        left.removeAll(QStringLiteral("004711F48217G.TXT"));  // the folder that took the name
        EXPECT_TRUE(left.isEmpty()) << c.what << ": " << left.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(storedVerifier(), QStringLiteral("000000")) << c.what;
        EXPECT_EQ(storedItems(), (QStringList{QStringLiteral("0000"), QStringLiteral("0000")})) << c.what;
        EXPECT_EQ(context.NroVerificadorActivo, QStringLiteral("000000")) << c.what;
        // Removes the folder that took the final name so the next case starts with the name free;
        // in the other cases nothing is there to remove.
        QDir(finished).removeRecursively();
    }
}

// What the file is written from is read first: a missing row or text stops the writer before it asks for a
// number or writes anything, and says which.
TEST_F(FilingWriterRulesTest, AnUnreadableSourceFailsWithItsReasonBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString reason;
    };
    // In this order: the header is read first, so that its absence hides the location's fault.
    const Case cases[] = {
        {"a location without its street",
         [&] {
             // A null street on an otherwise complete location.
             addLocation({QVariant(), QStringLiteral("1200"), QStringLiteral("3"), QStringLiteral("B"),
                          QStringLiteral("La Plata"), QStringLiteral("1900"), QStringLiteral("01"),
                          QStringLiteral("02214445555"), QStringLiteral("Planta de biodiésel")});
         },
         QStringLiteral("falta el dato Calle en la localización del proyecto")},
        {"the application's header is gone", [&] { run(QStringLiteral("DELETE FROM Cabecera"), {}); },
         QStringLiteral("no se encuentra la solicitud activa")},
    };
    // The arrangements add up: the second case still has the faulty location, and the deleted
    // header must be reported in its place.
    for (const Case& c : cases) {
        c.arrange();
        int asked = 0;
        FilingWriter w = writer();
        w.setVerificationComponent([&](const QString&, const QString&, const QString&, const QString&) {
            ++asked;
            return QStringLiteral("004711");
        });
        const Outcome<FilingWritten> outcome = w.GeneroPresentacion({0, 0});
        EXPECT_TRUE(outcome.failed()) << c.what;
        EXPECT_TRUE(outcome.message().contains(c.reason))
            << c.what << ": " << outcome.message().toStdString();
        // Neither case asked for a number or left a file.
        EXPECT_EQ(asked, 0) << c.what;
        EXPECT_TRUE(temporaryFiles().isEmpty()) << c.what;
    }
}

TEST_F(FilingWriterRulesTest, RefusesWhatTheComponentOrTheProgramFolderCannotGive) {
    addPlainLocation();
    addVoucher(QStringLiteral("05012021"), QStringLiteral("1"));
    // Answers with too many digits, with a letter, empty or all zeros each make the generation
    // fail.
    for (const char* number : {"1234567", "12a", "", "000000"}) {
        const Outcome<FilingWritten> outcome = generate(1, 0, QString::fromLatin1(number));
        EXPECT_TRUE(outcome.failed()) << number;
    }
    // With the program file gone, the generation fails and names it, before any file is written or
    // number stored.
    ASSERT_TRUE(QFile::remove(FilingWriter::programFile(folder.path())));
    const Outcome<FilingWritten> outcome = generate(1, 0);
    EXPECT_TRUE(outcome.failed());
    EXPECT_TRUE(outcome.message().contains(QStringLiteral("no se encuentra el archivo del programa")));
    EXPECT_TRUE(temporaryFiles().isEmpty());
    EXPECT_EQ(storedVerifier(), QStringLiteral("000000"));
}

TEST_F(FilingWriterRulesTest, TextsOutsideTheCodePageOrWithLineBreaksKeepEveryRecordInPlace) {
    // The name holds characters the file's code page lacks and an emoji outside the Basic
    // Multilingual Plane; the location description holds CR LF and a tab.
    context.ApynInformante = QStringLiteral("ŁÓDŹ \U0001F642 S.A.");
    addLocation({QStringLiteral("Av. Belgrano"), QStringLiteral("1200"), QString(), QString(),
                 QStringLiteral("La Plata"), QStringLiteral("1900"), QStringLiteral("01"),
                 QStringLiteral("0221"), QStringLiteral("Planta\r\nde\tbiodiésel")});
    addVoucher(QStringLiteral("05012021"), QStringLiteral("1"));
    const Outcome<FilingWritten> outcome = generate(1, 0);
    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();

    QFile file(outcome->path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Splitting on LF gives four records plus the empty piece after the final LF.
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 5);
    const int lengths[] = {FilingRecords::HeaderLength, FilingRecords::LocationLength,
                           FilingRecords::ItemLength, FilingRecords::TrailerLength};
    // Each line is its record's fixed length plus the CR, so no text moved or broke a record.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines.at(i).size(), lengths[i] + 1) << "line " << i + 1;
    // The header unmasked; byte 13 onward is 1-based position 14, where the taxpayer name starts.
    const QByteArray header = FilingCodec::unmaskRecord(lines.at(0).chopped(1));
    // Each character the code page lacks becomes one '?', and the emoji becomes two because it
    // takes two UTF-16 units. Ó keeps its single byte, and the field keeps its width of 12.
    EXPECT_EQ(header.mid(13, 12), QByteArray("?\xD3"
                                             "D? ?? S.A."));
    // Position 214 still holds the closing month, so the name did not push later fields along.
    EXPECT_EQ(header.mid(213, 2), QByteArray("12"));
    const QStringList r = records(outcome->path);
    // CR LF becomes two spaces and the tab one space, keeping the 20-character width.
    EXPECT_EQ(field(r.at(1), 117, 20), QStringLiteral("Planta  de biodiésel"));
}

}  // namespace
