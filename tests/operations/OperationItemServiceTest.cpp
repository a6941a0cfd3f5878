/*
 * Exercises the item detail of an operation through OperationItemChecks, OperationItemService,
 * OperationItemListModel and OperationItemOperation, against a real database that
 * ActiveApplication creates for each test. voucherEntry and dispatchEntry build the entries and
 * operationOf builds the operation. The fixture's service() joins these with the application key,
 * and rows() reads the Rubro7Det rows back in rowid order. Services built for the same kind share
 * one operation (same type, number and issuer), so a later service sees the rows an earlier one
 * stored. The field checks run without a database, as a parameterized table.
 */
#include "operations/OperationItem.h"
#include "operations/OperationItemChecks.h"
#include "operations/OperationItemListModel.h"
#include "operations/OperationItemOperation.h"
#include "operations/OperationItemService.h"
#include "storage/Database.h"
#include "storage/ReferenceData.h"
#include "storage/Statement.h"
#include "support/ActiveApplication.h"

#include <QMap>
#include <QVariantMap>

#include "OperationItemTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

// A voucher entry that passes the voucher checks: net 100, rates 10 and 20, useful life 10 and 5
// years. The deposit tests reuse it, since deposits do not check the country or the NCM blocks.
OperationItemEntry voucherEntry(const QString& descripcion) {
    OperationItemEntry e;
    e.identificacion = QStringLiteral("1-Bien de capital nuevo");
    e.descripcion = descripcion;
    e.ncm1 = QStringLiteral("8471");
    // Stored as the two digits 03 inside the NCM 84710300, and the blank third block is stored as
    // 00.
    e.ncm2 = QStringLiteral("3");
    e.ncm3 = QString();
    // Only AR reaches the Pais column of a stored voucher row.
    e.pais = QStringLiteral("AR-Argentina");
    e.neto = QStringLiteral("100");
    e.tasaSin = QStringLiteral("10");
    e.tasaCon = QStringLiteral("20");
    e.vida = QStringLiteral("10");
    e.anios = QStringLiteral("5");
    return e;
}

// Starts from the voucher entry and blanks the voucher-only NCM and country fields. The tariff
// position is then built from chapter, subheading, Mercosur, SIM and check letter;
// StoresTheColumnsOfEachKind expects 84713012000B for these values.
OperationItemEntry dispatchEntry(const QString& item) {
    OperationItemEntry e = voucherEntry(QStringLiteral("Torno"));
    e.ncm1 = e.ncm2 = e.ncm3 = e.pais = QString();
    e.capitulo = QStringLiteral("8471");
    e.subpartida = QStringLiteral("30");
    e.mercosur = QStringLiteral("12");
    e.sim = QString();  // blank SIM counts as "000"
    // Lower case is accepted and stored upper case, as the final B of 84713012000B shows.
    e.letra = QStringLiteral("b");
    // The item number is compared padded, so 1 and 0001 are the same item. For dispatches it is
    // stored in the PuntoVenta column (7 becomes 0007), while Item holds 0000.
    e.item = item;
    return e;
}

// Type, number and issuer are fixed per kind, so every service built for a kind addresses the same
// operation. nCoef is the sign factor: with -1 the stored amounts come out negative.
OperationItemOperation operationOf(OperationItemKind kind, double total, int nCoef = 1) {
    OperationItemOperation op;
    op.kind = kind;
    switch (kind) {
        case OperationItemKind::Voucher:
            op.pTdd = QStringLiteral("01");
            // Split on storage into PuntoVenta 0001 and NroComprobante 00001234.
            op.pNdd = QStringLiteral("000100001234");
            op.pCuit = QStringLiteral("30500010912");
            break;
        case OperationItemKind::Dispatch:
            op.pTdd = QStringLiteral("66");
            // Stored whole as NroComprobante, because the dispatch's PuntoVenta holds the item
            // number.
            op.pNdd = QStringLiteral("08073IC05001234P");
            op.pCuit = QStringLiteral("55000002206");
            break;
        case OperationItemKind::Deposit:
            op.pTdd = QStringLiteral("67");
            // Stored whole as NroComprobante, with PuntoVenta 0000.
            op.pNdd = QStringLiteral("00000000000000000042");
            op.pCuit = QStringLiteral("20123456786");
            break;
    }
    op.totalCabecera = total;
    op.nCoef = nCoef;
    return op;
}

class OperationItemServiceTest : public ::testing::Test, protected ActiveApplication {
  protected:
    // Every test starts from a fresh active application. Its key, read back through key(), fills
    // the CUIT, NroExpediente and RgMEP of each stored row.
    void SetUp() override { ASSERT_TRUE(create({.nroExpediente = "S0100000122024", .rgMEP = "00122024"})); }

    // Builds a new service over the shared database on each call. The brace list gives tipoLibre,
    // then the '.' and ',' that appear in the exit messages as the decimal point and the grouping
    // mark (300.30, -2,500.00).
    OperationItemService service(OperationItemKind kind, double total = 1000, int nCoef = 1,
                                 bool tipoLibre = false) {
        return OperationItemService(*db, key(), operationOf(kind, total, nCoef),
                                    {tipoLibre, QLatin1Char('.'), QLatin1Char(',')});
    }

    // Every column of every Rubro7Det row, keyed by column name. Rowid order makes index 0 the
    // first row inserted, and a row modified in place keeps its index.
    QList<QVariantMap> rows() {
        QList<QVariantMap> all;
        Statement st = db->prepare(QStringLiteral("SELECT * FROM Rubro7Det ORDER BY rowid"));
        while (st.next()) {
            QVariantMap row;
            for (int c = 0; c < st.columnCount(); ++c)
                row.insert(st.columnName(c), st.value(c));
            all << row;
        }
        return all;
    }
};

}  // namespace

// The fields particular to each kind, tested before the amortization figures.
struct FieldCase {
    // A readable case label that caseName also turns into the gtest name.
    const char* name;
    OperationItemKind kind;
    // The captureless lambdas of the table convert to this pointer. Each one breaks a single field
    // of an otherwise passing entry.
    void (*change)(OperationItemEntry&);
    // The expected refusal text and the name of the field to focus. Both empty mean the entry must
    // pass.
    const char* message;
    const char* field;
};

class OperationItemFieldChecks : public ::testing::TestWithParam<FieldCase> {};

// Builds an entry that passes for its kind, applies the case's change, and compares the single
// message and focus field that OperationItemChecks::run returns.
TEST_P(OperationItemFieldChecks, RefusesWithMessageAndFocus) {
    const FieldCase& c = GetParam();
    // Deposits start from the voucher entry, whose extra fields they leave unchecked.
    OperationItemEntry entry = c.kind == OperationItemKind::Dispatch ? dispatchEntry(QStringLiteral("1"))
                                                                     : voucherEntry(QStringLiteral("X"));
    c.change(entry);
    const OperationItemChecks::Result result = OperationItemChecks::run(c.kind, entry);
    EXPECT_EQ(result.message, QString::fromUtf8(c.message)) << c.name;
    EXPECT_EQ(result.field, QString::fromLatin1(c.field)) << c.name;
}

using K = OperationItemKind;
// The dispatch item must be digits and above zero: 000 is refused as zero, 1a as invalid. The
// Mercosur and SIM blocks refuse a sign or a decimal point (-1, 1.0). A check letter of one space
// counts as empty. Deposits check the description but not the country or the NCM blocks.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OperationItemFieldChecks,
    ::testing::Values(
        FieldCase{"dispatch passes", K::Dispatch, [](OperationItemEntry&) {}, "", ""},
        FieldCase{"item empty", K::Dispatch, [](OperationItemEntry& e) { e.item.clear(); },
                  "Debe ingresar el Item.", "txtItem"},
        FieldCase{"item not numeric", K::Dispatch,
                  [](OperationItemEntry& e) { e.item = QStringLiteral("1a"); }, "El Item es inválido.",
                  "txtItem"},
        FieldCase{"item zero", K::Dispatch, [](OperationItemEntry& e) { e.item = QStringLiteral("000"); },
                  "El Item debe ser mayor a 0(Cero).", "txtItem"},
        FieldCase{"chapter empty", K::Dispatch, [](OperationItemEntry& e) { e.capitulo.clear(); },
                  "Debe ingresar el Capítulo de la Posición Arancelaria.", "txtPosAra1"},
        FieldCase{"chapter not numeric", K::Dispatch,
                  [](OperationItemEntry& e) { e.capitulo = QStringLiteral("84a"); },
                  "El campo Número en el Capítulo de la Posición Arancelaria acepta únicamente números.",
                  "txtPosAra1"},
        FieldCase{"subheading empty", K::Dispatch, [](OperationItemEntry& e) { e.subpartida.clear(); },
                  "Debe ingresar la Subpartida de la Posición Arancelaria.", "txtPosAra3"},
        FieldCase{"subheading not numeric", K::Dispatch,
                  [](OperationItemEntry& e) { e.subpartida = QStringLiteral("x"); },
                  "Debe ingresar un Número en la Subpartida de la Posición Arancelaria.", "txtPosAra3"},
        FieldCase{"mercosur not numeric", K::Dispatch,
                  [](OperationItemEntry& e) { e.mercosur = QStringLiteral("-1"); },
                  "Debe ingresar un Número en la Nomenclatura Mercosur de la Posición Arancelaria.",
                  "txtPosAra4"},
        FieldCase{"sim not numeric", K::Dispatch,
                  [](OperationItemEntry& e) { e.sim = QStringLiteral("1.0"); },
                  "Debe ingresar un Número en la Nomenclatura SIM de la Posición Arancelaria.", "txtPosAra5"},
        FieldCase{"check letter empty", K::Dispatch,
                  [](OperationItemEntry& e) { e.letra = QStringLiteral(" "); },
                  "Debe ingresar el Dígito Verificador de la Posición Arancelaria.", "txtPosAra6"},
        FieldCase{"check letter wrong", K::Dispatch,
                  [](OperationItemEntry& e) { e.letra = QStringLiteral("C"); },
                  "El Dígito Verificador de la Posición Arancelaria es Erróneo", "txtPosAra6"},
        FieldCase{"dispatch identification", K::Dispatch,
                  [](OperationItemEntry& e) { e.identificacion.clear(); }, "Debe indicar la Identificación.",
                  "cmbIdentificacion"},
        FieldCase{"dispatch description", K::Dispatch,
                  [](OperationItemEntry& e) { e.descripcion = QStringLiteral("  "); },
                  "Debe ingresar la Descripción del Bien.", "txtDescripcion"},
        FieldCase{"voucher passes", K::Voucher, [](OperationItemEntry&) {}, "", ""},
        FieldCase{"voucher identification", K::Voucher,
                  [](OperationItemEntry& e) { e.identificacion.clear(); }, "Debe indicar la Identificación.",
                  "cmbIdentificacion"},
        FieldCase{"voucher description", K::Voucher, [](OperationItemEntry& e) { e.descripcion.clear(); },
                  "Debe ingresar la Descripción del Bien.", "txtDescripcion"},
        FieldCase{"voucher country", K::Voucher, [](OperationItemEntry& e) { e.pais.clear(); },
                  "Debe indicar el País de origen.", "CmbPais"},
        FieldCase{"mercosur code second block", K::Voucher,
                  [](OperationItemEntry& e) { e.ncm2 = QStringLiteral("a"); },
                  "El Nomenclador Común del Mercosur es inválido.", "txtPEAduana"},
        FieldCase{"mercosur code third block", K::Voucher,
                  [](OperationItemEntry& e) { e.ncm3 = QStringLiteral("1 2"); },
                  "El Nomenclador Común del Mercosur es inválido.", "txtPETD"},
        FieldCase{"deposit ignores voucher fields", K::Deposit,
                  [](OperationItemEntry& e) {
                      e.pais.clear();
                      e.ncm1 = QStringLiteral("x");
                  },
                  "", ""},
        FieldCase{"deposit description", K::Deposit, [](OperationItemEntry& e) { e.descripcion.clear(); },
                  "Debe ingresar la Descripción del Bien.", "txtDescripcion"}),
    [](const ::testing::TestParamInfo<FieldCase>& info) {
        // Turns each label into a test name, so "item not numeric" becomes item_not_numeric.
        return OperationItemTestSupport::caseName(info.param.name);
    });

// Adds one item per kind through three services writing to the same table. The expected rows show
// how each kind maps its operation and entry onto the shared columns.
TEST_F(OperationItemServiceTest, StoresTheColumnsOfEachKind) {
    ASSERT_TRUE(service(K::Voucher).add(voucherEntry(QStringLiteral("Caño de acero"))).ok());
    ASSERT_TRUE(service(K::Dispatch).add(dispatchEntry(QStringLiteral("7"))).ok());
    // Deposits take the voucher entry, but its country and NCM are not stored: the row gets an
    // empty Pais and NCM 00000000.
    ASSERT_TRUE(service(K::Deposit).add(voucherEntry(QStringLiteral("Ingeniería básica"))).ok());
    const QList<QVariantMap> stored = rows();
    ASSERT_EQ(stored.size(), 3);

    struct Expected {
        const char* tipo;
        const char* puntoVenta;
        const char* numero;
        double cuit;
        const char* posicion;
        const char* item;
        const char* ncm;
        const char* pais;
        const char* descripcion;
    };
    // Voucher descriptions lose their accents (Caño becomes CANO), while deposit descriptions are
    // upper-cased with accents kept. Voucher and deposit rows carry a position of twelve zeros,
    // and only the voucher row carries an NCM and a country.
    const Expected expected[] = {
        {"01", "0001", "00001234", 30500010912, "000000000000", "000", "84710300", "AR", "CANO DE ACERO"},
        {"66", "0007", "08073IC05001234P", 55000002206, "84713012000B", "0000", "00000000", "", "TORNO"},
        {"67", "0000", "00000000000000000042", 20123456786, "000000000000", "0000", "00000000", "",
         "INGENIERÍA BÁSICA"},
    };
    for (int i = 0; i < 3; ++i) {
        const QVariantMap& row = stored.at(i);
        const Expected& e = expected[i];
        // The application key fills CUIT, while the operation's issuer goes to CuitEmisor.
        EXPECT_EQ(row["CUIT"].toDouble(), key().CUIT);
        EXPECT_EQ(row["NroExpediente"].toString(), key().NroExpediente);
        EXPECT_EQ(row["RgMEP"].toString(), key().RgMEP);
        EXPECT_EQ(row["TipoComprobante"].toString(), QString::fromLatin1(e.tipo)) << i;
        EXPECT_EQ(row["PuntoVenta"].toString(), QString::fromLatin1(e.puntoVenta)) << i;
        EXPECT_EQ(row["NroComprobante"].toString(), QString::fromLatin1(e.numero)) << i;
        EXPECT_EQ(row["CuitEmisor"].toDouble(), e.cuit) << i;
        EXPECT_EQ(row["PosicionArancelaria"].toString(), QString::fromLatin1(e.posicion)) << i;
        EXPECT_EQ(row["Item"].toString(), QString::fromLatin1(e.item)) << i;
        EXPECT_EQ(row["NCM"].toString(), QString::fromLatin1(e.ncm)) << i;
        EXPECT_EQ(row["Pais"].toString(), QString::fromLatin1(e.pais)) << i;
        // The identification is stored as the 1 that begins 1-Bien de capital nuevo.
        EXPECT_EQ(row["Identificacion"].toString(), QStringLiteral("1")) << i;
        EXPECT_EQ(row["Descripcion"].toString(), QString::fromUtf8(e.descripcion)) << i;
        EXPECT_DOUBLE_EQ(row["ImporteNeto"].toDouble(), 100) << i;
        EXPECT_DOUBLE_EQ(row["TasaSinBene"].toDouble(), 10) << i;
        // The instalments 10 and 20 equal the rates 10 and 20 taken as percentages of the net 100.
        EXPECT_DOUBLE_EQ(row["CuotaSinBene"].toDouble(), 10) << i;
        EXPECT_DOUBLE_EQ(row["TasaConBene"].toDouble(), 20) << i;
        EXPECT_DOUBLE_EQ(row["CuotaConBene"].toDouble(), 20) << i;
        EXPECT_DOUBLE_EQ(row["VidaUtil"].toDouble(), 10) << i;
        EXPECT_DOUBLE_EQ(row["AnioAmorti"].toDouble(), 5) << i;
        EXPECT_DOUBLE_EQ(row["BeneficioSoli"].toDouble(), 17.5) << i;
    }
}

// Total -1000 with nCoef -1: the entry still types 100, and the sign is applied on storage to the
// net, the instalments and the benefit, but not to the rates, the life or the years.
TEST_F(OperationItemServiceTest, SubtractingVoucherStoresNegativeAmountsAndPositiveRates) {
    ASSERT_TRUE(service(K::Voucher, -1000, -1).add(voucherEntry(QStringLiteral("Nota"))).ok());
    const QVariantMap row = rows().first();
    EXPECT_DOUBLE_EQ(row["ImporteNeto"].toDouble(), -100);
    EXPECT_DOUBLE_EQ(row["CuotaSinBene"].toDouble(), -10);
    EXPECT_DOUBLE_EQ(row["CuotaConBene"].toDouble(), -20);
    EXPECT_DOUBLE_EQ(row["BeneficioSoli"].toDouble(), -17.5);
    EXPECT_DOUBLE_EQ(row["TasaSinBene"].toDouble(), 10);
    EXPECT_DOUBLE_EQ(row["TasaConBene"].toDouble(), 20);
    EXPECT_DOUBLE_EQ(row["VidaUtil"].toDouble(), 10);
    EXPECT_DOUBLE_EQ(row["AnioAmorti"].toDouble(), 5);

    // Shown negative in the list, and an item copied back from it can be stored again unchanged.
    OperationItemService items = service(K::Voucher, -1000, -1);
    // Column 4 shows the net with two decimals. Column 2 shows the NCM in dotted blocks,
    // 8471.03.00 from the stored 84710300.
    OperationItemListModel list(db.get(), items, QLatin1Char('.'));
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.index(0, 4).data().toString(), QStringLiteral("-100.00"));
    EXPECT_EQ(list.index(0, 2).data().toString(), QStringLiteral("8471.03.00"));
    // The copied item carries the stored -100, not the typed 100.
    EXPECT_EQ(list.itemAt(0).neto, -100);
}

// The net is compared by magnitude with the header total. With a total of -1000, 1000.01 is
// refused and 1000 is accepted, so the limit itself is allowed.
TEST_F(OperationItemServiceTest, TheNetAmountIsHeldAgainstTheHeaderTotal) {
    OperationItemEntry entry = voucherEntry(QStringLiteral("A"));
    entry.neto = QStringLiteral("1000.01");
    const OperationItemService::Change above = service(K::Voucher, -1000, -1).add(entry);
    EXPECT_EQ(
        above.outcome.message(),
        QStringLiteral(
            "El Importe Neto Gravado de Iva no debe ser mayor al Importe Neto Gravado Total de $ 1000"));
    // The focus goes to the amount field named dblImportes(1).
    EXPECT_EQ(above.outcome.refusal().field, QStringLiteral("dblImportes(1)"));
    entry.neto = QStringLiteral("1000");
    EXPECT_TRUE(service(K::Voucher, -1000, -1).add(entry).ok());
}

TEST_F(OperationItemServiceTest, EmptyFiguresBecomeZeroBeforeTheChain) {
    OperationItemEntry entry = voucherEntry(QStringLiteral("A"));
    entry.neto.clear();
    // The empty net is replaced by 0 in the entry handed back in the Change. That 0 then fails the
    // greater-than-zero check, and nothing reaches the table.
    const OperationItemService::Change change = service(K::Voucher).add(entry);
    EXPECT_EQ(change.outcome.message(),
              QStringLiteral("El Importe Neto Gravado de Iva debe ser mayor a 0(Cero)."));
    EXPECT_EQ(change.entry.neto, QStringLiteral("0"));
    EXPECT_TRUE(rows().isEmpty());
}

// The duplicate rule differs per kind. Vouchers compare the folded description, dispatches compare
// the tariff position with the padded item number, and deposits compare descriptions that keep
// their accents.
TEST_F(OperationItemServiceTest, DuplicatesOnAddingPerKind) {
    OperationItemService vouchers = service(K::Voucher);
    ASSERT_TRUE(vouchers.add(voucherEntry(QStringLiteral("Caño"))).ok());
    // Descriptions that differ only in what the folding removes are the same item.
    const OperationItemService::Change accent = vouchers.add(voucherEntry(QStringLiteral("cano")));
    EXPECT_EQ(accent.outcome.message(),
              QStringLiteral("Este comprobante con esta descripción ya ha sido informado."));
    EXPECT_EQ(accent.outcome.refusal().field, QStringLiteral("txtDescripcion"));

    OperationItemService dispatches = service(K::Dispatch);
    ASSERT_TRUE(dispatches.add(dispatchEntry(QStringLiteral("1"))).ok());
    // Item 0001 pads to the same number as item 1 under the same position, so it is a duplicate.
    // On adding, the focus still goes to the description field.
    const OperationItemService::Change position = dispatches.add(dispatchEntry(QStringLiteral("0001")));
    EXPECT_EQ(position.outcome.message(),
              QStringLiteral("Esta Posición Arancelaria de este Despacho ya existe."));
    EXPECT_EQ(position.outcome.refusal().field, QStringLiteral("txtDescripcion"));
    EXPECT_TRUE(dispatches.add(dispatchEntry(QStringLiteral("2"))).ok()) << "another item number";

    OperationItemService deposits = service(K::Deposit);
    // Stored as DISEÑO.
    ASSERT_TRUE(deposits.add(voucherEntry(QStringLiteral("Diseño"))).ok());
    // The stored text keeps its accents; it is compared with the folded typed text and with the text itself.
    EXPECT_EQ(deposits.add(voucherEntry(QStringLiteral("diseño"))).outcome.message(),
              QStringLiteral("Este Detalle del Depósito ya existe."));
    ASSERT_TRUE(deposits.add(voucherEntry(QStringLiteral("Plano"))).ok());
    EXPECT_TRUE(deposits.add(voucherEntry(QStringLiteral("Diseno"))).ok()) << "not the folded text of DISEÑO";
    // One voucher, two dispatches and three deposits.
    EXPECT_EQ(rows().size(), 6);
}

// Items are found by an OperationItemIdentity of stored description, position and item. For
// vouchers only the upper-case description is given.
TEST_F(OperationItemServiceTest, ModifiesTheItemFoundByItsOldIdentity) {
    OperationItemService vouchers = service(K::Voucher);
    ASSERT_TRUE(vouchers.add(voucherEntry(QStringLiteral("Uno"))).ok());
    ASSERT_TRUE(vouchers.add(voucherEntry(QStringLiteral("Dos"))).ok());

    OperationItemEntry changed = voucherEntry(QStringLiteral("Uno"));
    changed.neto = QStringLiteral("200");
    // A new description equal to the old one does not clash with the item itself.
    ASSERT_TRUE(vouchers.modify(changed, {QStringLiteral("UNO"), {}, {}}).ok()) << "same description";
    EXPECT_DOUBLE_EQ(rows().at(0)["ImporteNeto"].toDouble(), 200);

    const OperationItemService::Change clash =
        vouchers.modify(voucherEntry(QStringLiteral("dos")), {QStringLiteral("UNO"), {}, {}});
    // Moving onto another item's description is refused with "ya existe", not with the "ya ha sido
    // informado" used on adding.
    EXPECT_EQ(clash.outcome.message(), QStringLiteral("Este comprobante con esta descripción ya existe."));

    const OperationItemService::Change gone =
        vouchers.modify(voucherEntry(QStringLiteral("Tres")), {QStringLiteral("CUATRO"), {}, {}});
    // An old identity matching no stored row is refused instead of inserting a new row.
    EXPECT_EQ(gone.outcome.message(), QStringLiteral("Ocurrió un error no se pueden modificar los datos."));
    EXPECT_EQ(gone.outcome.refusal().field, QStringLiteral("txtDescripcion"));

    // The found row is rewritten in place: it keeps its rowid, so it stays first and the count
    // stays at 2.
    ASSERT_TRUE(vouchers.modify(voucherEntry(QStringLiteral("Tres")), {QStringLiteral("UNO"), {}, {}}).ok());
    EXPECT_EQ(rows().at(0)["Descripcion"].toString(), QStringLiteral("TRES"));
    EXPECT_EQ(rows().size(), 2);

    OperationItemService dispatches = service(K::Dispatch);
    ASSERT_TRUE(dispatches.add(dispatchEntry(QStringLiteral("1"))).ok());
    ASSERT_TRUE(dispatches.add(dispatchEntry(QStringLiteral("2"))).ok());
    // The dispatch identity is the stored position plus the item padded to four digits.
    const OperationItemIdentity first{{}, QStringLiteral("84713012000B"), QStringLiteral("0001")};
    const OperationItemService::Change dispatchClash =
        dispatches.modify(dispatchEntry(QStringLiteral("2")), first);
    EXPECT_EQ(dispatchClash.outcome.message(),
              QStringLiteral("Esta Posición Arancelaria de este Despacho ya existe."));
    // On modifying, a dispatch clash focuses the item field; on adding, it focused the
    // description.
    EXPECT_EQ(dispatchClash.outcome.refusal().field, QStringLiteral("txtItem"));
    const OperationItemService::Change dispatchGone = dispatches.modify(
        dispatchEntry(QStringLiteral("5")), {{}, QStringLiteral("84713012000B"), QStringLiteral("0009")});
    EXPECT_EQ(dispatchGone.outcome.refusal().field, QStringLiteral("txtItem"));
    ASSERT_TRUE(dispatches.modify(dispatchEntry(QStringLiteral("3")), first).ok());
    // Row 2 is the first dispatch, after the two voucher rows, and now holds item 0003 in
    // PuntoVenta.
    EXPECT_EQ(rows().at(2)["PuntoVenta"].toString(), QStringLiteral("0003"));
}

// After the rename every query on Rubro7Det fails. The service must report a failure rather than
// read the lack of rows as "no duplicate" or "no such item".
TEST_F(OperationItemServiceTest, ALookUpTheDatabaseCannotAnswerIsAFailureNotAnAnswer) {
    OperationItemService vouchers = service(K::Voucher);
    ASSERT_TRUE(vouchers.add(voucherEntry(QStringLiteral("Uno"))).ok());
    ASSERT_TRUE(db->exec(QStringLiteral("ALTER TABLE Rubro7Det RENAME TO Rubro7DetAparte")));

    // Neither "not a duplicate" nor "the item is gone": the storage failure.
    struct Case {
        const char* what;
        std::function<OperationItemService::Change()> change;
        QString message;
    };
    const Case cases[] = {
        {"the duplicate test of a new item",
         [&] { return vouchers.add(voucherEntry(QStringLiteral("Dos"))); },
         QStringLiteral("No se pudo leer el detalle de la operación: ")},
        {"finding the item a modification overwrites",
         [&] {
             // The identity UNO was stored before the rename, so the failure comes from the
             // lookup, not from a missing item.
             return vouchers.modify(voucherEntry(QStringLiteral("Uno")), {QStringLiteral("UNO"), {}, {}});
         },
         QStringLiteral("No se pudo guardar el detalle: ")},
    };
    for (const Case& c : cases) {
        const OperationItemService::Change change = c.change();
        const Outcome<>& outcome = change.outcome;
        // failed() tells a storage failure apart from a refusal of the entry.
        ASSERT_TRUE(outcome.failed()) << c.what;
        EXPECT_TRUE(outcome.message().startsWith(c.message))
            << c.what << ": " << outcome.message().toStdString();
        EXPECT_TRUE(outcome.message().endsWith(QStringLiteral(". No se guardó ningún cambio."))) << c.what;
    }
    // Nor "the items add up": leaving fails and the screen stays open.
    const Outcome<OperationItemService::ExitCheck> leaving = vouchers.checkLeaving();
    ASSERT_TRUE(leaving.failed());
    EXPECT_TRUE(leaving.message().startsWith(QStringLiteral("No se pudo sumar el detalle de la operación: ")))
        << leaving.message().toStdString();
}

// Removal is limited to this service's operation. Another issuer's voucher with the same type,
// number and description survives both remove and removeAll.
TEST_F(OperationItemServiceTest, DeletesOneOrAllItemsOfTheOperationOnly) {
    OperationItemService vouchers = service(K::Voucher);
    ASSERT_TRUE(vouchers.add(voucherEntry(QStringLiteral("Uno"))).ok());
    ASSERT_TRUE(vouchers.add(voucherEntry(QStringLiteral("Dos"))).ok());
    OperationItemOperation other = operationOf(K::Voucher, 1000);
    other.pCuit = QStringLiteral("30500010920");  // another issuer's voucher of the same number
    OperationItemService otherVoucher(*db, key(), other, {false, QLatin1Char('.'), QLatin1Char(',')});
    ASSERT_TRUE(otherVoucher.add(voucherEntry(QStringLiteral("Uno"))).ok());

    // Removes this operation's UNO only, so three rows become two.
    ASSERT_TRUE(vouchers.remove({QStringLiteral("UNO"), {}, {}}).ok());
    EXPECT_EQ(rows().size(), 2);
    ASSERT_TRUE(vouchers.removeAll().ok());
    ASSERT_EQ(rows().size(), 1);
    // The one row left belongs to the other issuer.
    EXPECT_EQ(rows().first()["CuitEmisor"].toDouble(), 30500010920.0);

    OperationItemService dispatches = service(K::Dispatch);
    ASSERT_TRUE(dispatches.add(dispatchEntry(QStringLiteral("1"))).ok());
    ASSERT_TRUE(dispatches.add(dispatchEntry(QStringLiteral("2"))).ok());
    // Removing dispatch item 0002 leaves item 0001, seen in PuntoVenta.
    ASSERT_TRUE(dispatches.remove({{}, QStringLiteral("84713012000B"), QStringLiteral("0002")}).ok());
    EXPECT_EQ(rows().last()["PuntoVenta"].toString(), QStringLiteral("0001"));
}

// checkLeaving adds up the stored net amounts of the operation and holds them against the header
// total. closes says whether the screen may close, and message holds the text to show.
TEST_F(OperationItemServiceTest, ExitCheckAgainstTheHeaderTotal) {
    const Outcome<OperationItemService::ExitCheck> empty = service(K::Dispatch, 300).checkLeaving();
    ASSERT_TRUE(empty.ok()) << empty.message().toStdString();
    EXPECT_TRUE(empty->closes);
    EXPECT_TRUE(empty->message.isEmpty()) << "no items: closes silently";

    OperationItemService dispatches = service(K::Dispatch, 300);
    // Three dispatch items of 100.1 add up to 300.30 against a total of 300, so leaving is
    // blocked.
    for (const char* item : {"1", "2", "3"}) {
        OperationItemEntry entry = dispatchEntry(QString::fromLatin1(item));
        entry.neto = QStringLiteral("100.1");
        ASSERT_TRUE(dispatches.add(entry).ok());
    }
    // 300.30 in the items against a total of 300.
    const Outcome<OperationItemService::ExitCheck> above = dispatches.checkLeaving();
    EXPECT_FALSE(above->closes);
    EXPECT_EQ(above->message,
              QStringLiteral("EL Total del Importe Neto Gravado de IVA $ 300.30\r\res mayor al Importe "
                             "Neto Gravado Total   $ 300.00\r\rDeberá modificar el detalle con el "
                             "IMPORTE NETO GRAVADO DE IVA mal cargado. "));

    // 0.1 + 0.2 style sums must not tip an exact total.
    const Outcome<OperationItemService::ExitCheck> equal = service(K::Dispatch, 300.3).checkLeaving();
    EXPECT_TRUE(equal->closes);
    EXPECT_EQ(equal->message,
              QStringLiteral("TOTAL DE ESTE COMPROBANTE :\rImporte Neto Gravado Total  $ 300.30\r"
                             "Importe Neto Gravado de IVA $ 300.30"));

    // Credit voucher: the typed 1500 is stored as -1500 because nCoef is -1. The summary prints
    // both amounts with their sign and the ',' grouping mark.
    OperationItemService credit = service(K::Voucher, -2500, -1);
    OperationItemEntry entry = voucherEntry(QStringLiteral("Uno"));
    entry.neto = QStringLiteral("1500");
    ASSERT_TRUE(credit.add(entry).ok());
    const Outcome<OperationItemService::ExitCheck> credited = credit.checkLeaving();
    EXPECT_TRUE(credited->closes) << "absolute values: 1500 is within 2500";
    EXPECT_EQ(credited->message,
              QStringLiteral("TOTAL DE ESTE COMPROBANTE :\rImporte Neto Gravado Total  $ -2,500.00\r"
                             "Importe Neto Gravado de IVA $ -1,500.00"));

    OperationItemService deposits = service(K::Deposit, 100);
    ASSERT_TRUE(deposits.add(voucherEntry(QStringLiteral("Uno"))).ok());
    // Deposit summaries carry their own heading.
    EXPECT_TRUE(deposits.checkLeaving()->message.startsWith(
        QStringLiteral("TOTAL DE ESTE COMPROBANTE (DEPOSITO):\r")));
}

// OperationItemOperation::open parses the header total with the decimal character it is given, so
// -150,50 with ',' gives -150.5. For type 03 it sets nCoef to -1.
TEST_F(OperationItemServiceTest, OpeningTakesTheSignOfTheVoucherTypeAndRefusesAnUnknownOne) {
    ReferenceData reference(folder.path(), folder.settings().databasePassword);
    const auto credit = OperationItemOperation::open(QStringLiteral("03"), QStringLiteral("000100001234"),
                                                     QStringLiteral("30500010912"), QStringLiteral("-150,50"),
                                                     reference, QLatin1Char(','));
    ASSERT_TRUE(credit.ok()) << credit.message().toStdString();
    EXPECT_EQ(credit->nCoef, -1);
    EXPECT_DOUBLE_EQ(credit->totalCabecera, -150.5);
    // The issuer CUIT is shown as 2-8-1 digits joined by dashes, and the voucher number as
    // 0001-00001234.
    EXPECT_EQ(credit->operationLine(),
              QStringLiteral("Cuit: 30-50001091-2 - Tipo: [03] - Nro. Cpte.: 0001-00001234"));
    EXPECT_EQ(credit->dataTitle(), QStringLiteral("Tipo y Nro. Cpte  / Cuit 0001-00001234 (30500010912)"));

    const auto unknown = OperationItemOperation::open(QStringLiteral("42"), QStringLiteral("000100001234"),
                                                      QStringLiteral("30500010912"), QStringLiteral("10.00"),
                                                      reference, QLatin1Char('.'));
    // An unknown type is a refusal, not a failure, and its message quotes the code.
    EXPECT_TRUE(unknown.refused());
    EXPECT_TRUE(unknown.message().contains(QStringLiteral("\"42\""))) << unknown.message().toStdString();

    const auto deposit = OperationItemOperation::open(
        QStringLiteral("67"), QStringLiteral("00000000000000000042"), QStringLiteral("20123456786"),
        QStringLiteral("10.00"), reference, QLatin1Char('.'));
    ASSERT_TRUE(deposit.ok());
    // Deposits title the data with their number alone.
    EXPECT_EQ(deposit->dataTitle(), QStringLiteral("N° Depósito 00000000000000000042"));
}

// The item screen's opening: the service for the active application, its lists (countries only for vouchers),
// and what stops it before anything is shown.
TEST_F(OperationItemServiceTest, OpeningSetsUpTheServiceAndTheListsOfItsKind) {
    // Wraps OperationItemService::open with a fixed issuer and a total written with a decimal
    // comma; only the type and the number vary.
    auto open = [&](const char* tipo, const char* numero) {
        return OperationItemService::open(context, folder.path(), folder.settings(),
                                          QString::fromLatin1(tipo), QString::fromLatin1(numero),
                                          QStringLiteral("30500010912"), QStringLiteral("150,50"));
    };
    // Without an application database the opening fails before anything is set up.
    context.BaseAplicacion = nullptr;
    const auto closed = open("01", "000100001234");
    ASSERT_TRUE(closed.failed());
    EXPECT_EQ(closed.message(),
              QStringLiteral("La base de datos de la aplicación no está abierta. No se abrió "
                             "el detalle de la operación y no se modificó ningún dato."));

    context.BaseAplicacion = db.get();
    auto voucher = open("01", "000100001234");
    ASSERT_TRUE(voucher.ok()) << voucher.message().toStdString();
    EXPECT_FALSE(voucher->identifications.isEmpty());
    EXPECT_TRUE(voucher->countries.contains(QStringLiteral("AR-Argentina")));
    // 150,50 is read as 150.5.
    EXPECT_DOUBLE_EQ(voucher->service.operation().totalCabecera, 150.5);
    // The opened service writes to the active application's database, stamping its NroExpediente.
    EXPECT_TRUE(voucher->service.add(voucherEntry(QStringLiteral("Torno"))).ok());
    EXPECT_EQ(rows().size(), 1);
    EXPECT_EQ(rows().first().value(QStringLiteral("NroExpediente")).toString(), key().NroExpediente);

    const auto dispatch = open("66", "08073IC05001234P");
    ASSERT_TRUE(dispatch.ok()) << dispatch.message().toStdString();
    EXPECT_FALSE(dispatch->identifications.isEmpty());
    // Only vouchers get the list of countries.
    EXPECT_TRUE(dispatch->countries.isEmpty());

    const auto unknown = open("42", "000100001234");
    // As with OperationItemOperation::open, an unknown type is refused with its code quoted.
    EXPECT_TRUE(unknown.refused());
    EXPECT_TRUE(unknown.message().contains(QStringLiteral("\"42\""))) << unknown.message().toStdString();
}

// A stored row shown in the entry fields: its stored code split into the blocks typed.
TEST_F(OperationItemServiceTest, AStoredRowShowsItsCodeInTheBlocksTyped) {
    namespace F = OperationItemFields;
    OperationItemRow row;
    row.descripcion = QStringLiteral("Torno");
    row.ncm = QStringLiteral("84713012");
    row.posicion = QStringLiteral("84713012000B");
    row.item = QStringLiteral("0003");
    // Shown with the ',' passed to fieldTexts and two decimals: 1234,50.
    row.neto = 1234.5;
    row.vida = 10;
    row.anios = 5;
    // fieldTexts splits the stored codes back into the blocks typed. Vouchers split ncm 84713012
    // into 8471, 30 and 12; dispatches split posicion 84713012000B into 8471, 30, 12, 000 and B.
    // Each kind leaves out the other kinds' fields.
    auto shown = [&](OperationItemKind kind) {
        QMap<QString, QString> texts;
        for (const auto& [field, text] : OperationItemService::fieldTexts(kind, row, QLatin1Char(',')))
            texts.insert(QString::fromLatin1(field), text);
        return texts;
    };
    const QMap<QString, QString> voucher = shown(OperationItemKind::Voucher);
    EXPECT_EQ(voucher.value(F::Ncm1), QStringLiteral("8471"));
    EXPECT_EQ(voucher.value(F::Ncm2), QStringLiteral("30"));
    EXPECT_EQ(voucher.value(F::Ncm3), QStringLiteral("12"));
    EXPECT_FALSE(voucher.contains(F::Capitulo));
    EXPECT_EQ(voucher.value(F::Neto), QStringLiteral("1234,50"));
    EXPECT_EQ(voucher.value(F::Vida), QStringLiteral("10"));

    const QMap<QString, QString> dispatch = shown(OperationItemKind::Dispatch);
    EXPECT_EQ(dispatch.value(F::Capitulo), QStringLiteral("8471"));
    EXPECT_EQ(dispatch.value(F::Subpartida), QStringLiteral("30"));
    EXPECT_EQ(dispatch.value(F::Mercosur), QStringLiteral("12"));
    EXPECT_EQ(dispatch.value(F::Sim), QStringLiteral("000"));
    EXPECT_EQ(dispatch.value(F::Letra), QStringLiteral("B"));
    EXPECT_EQ(dispatch.value(F::Item), QStringLiteral("0003"));
    EXPECT_FALSE(dispatch.contains(F::Ncm1));

    const QMap<QString, QString> deposit = shown(OperationItemKind::Deposit);
    EXPECT_FALSE(deposit.contains(F::Ncm1));
    EXPECT_FALSE(deposit.contains(F::Capitulo));
    EXPECT_EQ(deposit.value(F::Descripcion), QStringLiteral("Torno"));
}
