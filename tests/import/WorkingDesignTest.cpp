/*
 * Tests WorkingDesign, an editable copy of one kind's fixed-width import design, and
 * DesignPrintout's layout of that design into printable steps. SetUp creates the copy for the
 * design of type 7 in the fixture's database. Edits change the copy's rows and reach the stored
 * DisenioImportacion rows only when VerificoDisenio passes. designRefusal is tested on plain row
 * lists, and the printout both on the steps that layout returns and on a real PDF writer.
 */
#include "import/DesignPrintout.h"
#include "import/ImportFixture.h"
#include "import/WorkingDesign.h"

#include <QPdfWriter>

namespace {

using Verdict = WorkingDesign::StartEdit::Verdict;

class WorkingDesignTest : public ImportFixture {
  protected:
    void SetUp() override {
        ImportFixture::SetUp();
        // Type 7 has 16 fields; create must succeed before any row is read or edited.
        working = std::make_unique<WorkingDesign>(*db, QStringLiteral("7"));
        ASSERT_TRUE(working->create().ok());
    }
    // Reads a column of the stored design directly, bypassing the working copy, to show which
    // edits have been saved.
    QString stored(qint64 orden, const char* column) {
        return db
            ->scalar(QStringLiteral("SELECT %1 FROM DisenioImportacion WHERE Tipo = 7 AND Orden = ?1")
                         .arg(QLatin1String(column)),
                     {orden})
            .toString();
    }
    // Returns a default-constructed row when no row has that order.
    WorkingDesign::Row row(qint64 orden) {
        const QList<WorkingDesign::Row> rows = working->rows().value();
        for (const WorkingDesign::Row& r : rows)
            if (r.orden == orden)
                return r;
        return {};
    }

    std::unique_ptr<WorkingDesign> working;
};

TEST_F(WorkingDesignTest, CopyOfOneKindInFieldOrder) {
    const Outcome<QList<WorkingDesign::Row>> rows = working->rows();
    ASSERT_TRUE(rows.ok()) << rows.message().toStdString();
    ASSERT_EQ(rows->size(), 16);
    EXPECT_EQ(rows->first().orden, 1);
    EXPECT_EQ(rows->last().orden, 16);
    EXPECT_EQ(rows->at(4).descripcion, QStringLiteral("CUIT del emisor"));
    // A copy left over from an earlier run is replaced.
    WorkingDesign other(*db, QStringLiteral("72"));
    ASSERT_TRUE(other.create().ok());
    EXPECT_EQ(other.rows().value().size(), 10);
    ASSERT_TRUE(other.drop().ok());
    EXPECT_FALSE(db->tableExists(QStringLiteral("tmpImportacion")));
}

TEST_F(WorkingDesignTest, EditingAStartKeepsTheWidthAndRefusesNonNumbersAndZero) {
    // Field 4 is 20 characters wide, so a start of 21 moves its end to 40: end = start + width −
    // 1.
    WorkingDesign::StartEdit edit = working->editStart(4, QStringLiteral("21"));
    EXPECT_EQ(edit.verdict, Verdict::Accepted);
    EXPECT_TRUE(edit.changed);
    EXPECT_EQ(row(4).desde, QStringLiteral("21"));
    EXPECT_EQ(row(4).hasta, QStringLiteral("40"));  // 20 characters wide

    for (const char* typed : {"abc", "", "1.5", "2 1"}) {
        edit = working->editStart(4, QString::fromLatin1(typed));
        EXPECT_EQ(edit.verdict, Verdict::NotANumber) << typed;
        EXPECT_EQ(edit.message, QStringLiteral("Este campo permite únicamente el ingreso de números."));
    }
    // Zero gets its own verdict and message, and the row keeps its start of 21.
    edit = working->editStart(4, QStringLiteral("00"));
    EXPECT_EQ(edit.verdict, Verdict::Zero);
    EXPECT_EQ(edit.message, QStringLiteral("La posición de Inicio del campo no puede ser 0(Cero)."));
    EXPECT_EQ(row(4).desde, QStringLiteral("21"));

    // 021 is the current start 21 as a number, so nothing changes.
    EXPECT_FALSE(working->editStart(4, QStringLiteral("021")).changed);
    // A negative start is taken: -5 + 20 − 1 puts the end at 14.
    edit = working->editStart(4, QStringLiteral("-5"));
    EXPECT_TRUE(edit.changed);
    EXPECT_EQ(row(4).hasta, QStringLiteral("14"));
    // Nothing reaches the stored design before the check.
    EXPECT_EQ(stored(4, "Desde"), QStringLiteral("15"));
}

TEST_F(WorkingDesignTest, VerificoDisenioSavesOnlyAPassingDesign) {
    // Field 16 moved two places on, past the end of the record.
    working->editStart(16, QStringLiteral("201"));
    Outcome<> check = working->VerificoDisenio();
    EXPECT_TRUE(check.ok()) << check.message().toStdString();
    EXPECT_EQ(stored(16, "Desde"), QStringLiteral("201"));
    EXPECT_EQ(stored(16, "Hasta"), QStringLiteral("202"));
    EXPECT_EQ(stored(16, "Descripcion"), QStringLiteral("Años de amortización con beneficio"));

    // Field 15 (two characters) now shares its last position with field 16's first.
    working->editStart(15, QStringLiteral("200"));
    check = working->VerificoDisenio();
    ASSERT_TRUE(check.refused());
    EXPECT_EQ(check.refusal().message, QStringLiteral("Tiene rangos superpuestos en el diseño ingresado."));
    EXPECT_EQ(stored(15, "Desde"), QStringLiteral("197"));
}

TEST_F(WorkingDesignTest, DesignRefusals) {
    QList<WorkingDesign::Row> rows = working->rows().value();
    // The unedited design and an empty list both pass.
    EXPECT_EQ(WorkingDesign::designRefusal(rows), std::nullopt);
    EXPECT_EQ(WorkingDesign::designRefusal({}), std::nullopt);

    const QString desde = QStringLiteral("La posición DESDE no puede estar vacía o en 0(Cero).");
    const QString hasta = QStringLiteral("La posición HASTA no puede estar vacía o en 0(Cero).");
    const QString overlap = QStringLiteral("Tiene rangos superpuestos en el diseño ingresado.");
    auto changed = [&](int index, const QString& d, const QString& h) {
        QList<WorkingDesign::Row> copy = rows;
        copy[index].desde = d;
        copy[index].hasta = h;
        return WorkingDesign::designRefusal(copy);
    };
    // A blank or zero start, and a zero or blank end, are each refused with their own message.
    EXPECT_EQ(changed(0, QString(), QStringLiteral("2")), desde);
    EXPECT_EQ(changed(0, QStringLiteral("1"), QStringLiteral("0")), hasta);
    EXPECT_EQ(changed(9, QStringLiteral("0"), QStringLiteral("156")), desde);
    EXPECT_EQ(changed(9, QStringLiteral("155"), QStringLiteral(" ")), hasta);
    // A one-character field inside an earlier, longer one.
    EXPECT_EQ(changed(6, QStringLiteral("50"), QStringLiteral("50")), overlap);
    // Ending at p and starting at p + 1 is no overlap; sharing p is.
    EXPECT_EQ(changed(1, QStringLiteral("2"), QStringLiteral("9")), overlap);
    // Field 1 ends at 2, so a start of 2 for field 2 overlaps it and a start of 3 does not.
    EXPECT_EQ(changed(1, QStringLiteral("3"), QStringLiteral("10")), std::nullopt);
    // A negative start passes the check.
    EXPECT_EQ(changed(15, QStringLiteral("-5"), QStringLiteral("-4")), std::nullopt);
}

TEST_F(WorkingDesignTest, PrintoutPagesAndRows) {
    const QList<WorkingDesign::Row> rows = working->storedOrder().value();
    const QDate today(2024, 6, 15);
    QList<DesignPrintout::Step> steps = DesignPrintout::layout(rows, 110, today);
    auto count = [&](DesignPrintout::Step::Kind kind) {
        return std::count_if(steps.cbegin(), steps.cend(),
                             [kind](const DesignPrintout::Step& s) { return s.kind == kind; });
    };
    auto texts = [&](double line) {
        QStringList found;
        for (const DesignPrintout::Step& s : steps)
            if (s.kind == DesignPrintout::Step::Kind::Text && s.line == line)
                found << QStringLiteral("%1:%2").arg(s.column).arg(s.text);
        return found;
    };
    EXPECT_EQ(count(DesignPrintout::Step::Kind::NewPage), 0);
    EXPECT_TRUE(texts(2).contains(QStringLiteral("95:Página: 1")));
    EXPECT_TRUE(texts(3).contains(QStringLiteral("95:15/06/2024")));
    EXPECT_EQ(texts(6),
              (QStringList{"2:01", "4:|", "6:Tipo de comprobante", "43:|", "45:001", "50:|", "52:002", "56:|",
                           "58:Numérico", "71:|", "73:2", "77:|", "79:Según tabla de comprobantes"}));
    EXPECT_EQ(texts(21).first(), QStringLiteral("2:16"));
    // Header rules, one rule over each row and the closing rule below the last.
    EXPECT_EQ(count(DesignPrintout::Step::Kind::Rule), 2 + 16 + 1);

    QList<WorkingDesign::Row> many;
    // Sixty-one rows, cycling over the 16, one more than page one holds.
    for (int i = 0; i < 61; ++i)
        many << rows.at(i % rows.size());
    steps = DesignPrintout::layout(many, 110, today);
    EXPECT_EQ(count(DesignPrintout::Step::Kind::NewPage), 1);
    // Rows on lines 6 to 65: the 60th row ends page one and the 61st opens page two on line 6.
    EXPECT_EQ(texts(65).size(), 13);
    EXPECT_EQ(texts(6).size(), 13 * 2);
}

TEST_F(WorkingDesignTest, PrintsOnAPdf) {
    QTemporaryDir dir;
    QPdfWriter pdf(QDir(dir.path()).filePath(QStringLiteral("disenio.pdf")));
    // The 16 rows fit on a single page, so the printout reports one page.
    const Outcome<int> pages = DesignPrintout::ImprimoDisenio(working->storedOrder().value(), pdf);
    ASSERT_TRUE(pages.ok()) << pages.message().toStdString();
    EXPECT_EQ(pages.value(), 1);
}

}  // namespace
