/*
 * Checks OperationHeaderService and OperationHeaderList against the fixture's database. Each test
 * takes an accepted voucher, dispatch or deposit entry from the fixture, changes it and passes it
 * through add(). The verdict then holds either success or a refusal with an exact message and the
 * name of the widget that should take focus. Accepted entries are checked as rows in Rubro7Cab
 * and, for some issuers, in Informados. Other tests seed headers and items with
 * storeHeader/storeItem and check remove, removeAll, identityOf and the text the list model shows.
 * Every service comes from service() and shares the one ReferenceData opened in SetUp.
 */
#include "operations/OperationHeaderList.h"
#include "operations/OperationHeaderService.h"
#include "storage/ReferenceData.h"
#include "storage/Statement.h"

#include "OperationHeaderFixture.h"

#include <functional>

namespace {

// One row of a refusal table. The name labels failed assertions, change alters a copy of the
// accepted entry, and message/field are the exact refusal text and focus widget expected for that
// alteration.
struct RuleCase {
    const char* name;
    // Takes the entry by reference but is only ever applied to a fresh copy, so one case's change
    // never carries into the next.
    std::function<void(OperationHeaderEntry&)> change;
    QString message;
    QString field;
};

// Builds services on the fixture's db and headerContext(), and compares what they refuse, store,
// list and delete with literal expectations.
class OperationHeaderServiceTest : public OperationHeaderFixture {
  protected:
    void SetUp() override {
        // The base SetUp runs first so the fixture's database and context are ready before the
        // reference data is held open.
        OperationHeaderFixture::SetUp();
        m_reference.keepOpen();  // one opening for the whole test instead of one per look-up
    }

    // The returned Checked carries more than the verdict: the tests also read its sign (-1 for
    // subtracting types) and its normalised entry, for example a deposit number padded to 20
    // digits.
    OperationHeaderRules::Checked add(OperationKind kind, const OperationHeaderEntry& entry) {
        return service().add(kind, entry);
    }

    // A new service value is built per call; all state that matters lives in db and m_reference,
    // so separate calls see the same stored rows.
    OperationHeaderService service() { return OperationHeaderService(*db, m_reference, headerContext()); }

    // Each case changes one accepted entry; the first failing rule answers, nothing is stored.
    void expectRefusals(OperationKind kind, const OperationHeaderEntry& accepted,
                        const QList<RuleCase>& cases) {
        for (const RuleCase& c : cases) {
            // Each case starts again from the accepted entry, so exactly the fields the case
            // touches differ and the refusal shows which rule fires first.
            OperationHeaderEntry entry = accepted;
            c.change(entry);
            const Outcome<> verdict = add(kind, entry).verdict;
            // ASSERT ends this helper at the first case that is accepted, so later cases in the
            // table are not run once one fails.
            ASSERT_TRUE(verdict.refused()) << c.name << " " << verdict.message().toStdString();
            EXPECT_EQ(verdict.refusal().message.toStdString(), c.message.toStdString()) << c.name;
            EXPECT_EQ(verdict.refusal().field.toStdString(), c.field.toStdString()) << c.name;
        }
        // Checked once after all cases: no refusal may have left a header row behind.
        EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 0);
    }

    // Uses EXPECT rather than ASSERT, so a refused entry is reported with its message and the
    // calling test goes on.
    void expectAccepted(OperationKind kind, const OperationHeaderEntry& entry, const char* name) {
        const Outcome<> verdict = add(kind, entry).verdict;
        EXPECT_TRUE(verdict.ok()) << name << " " << verdict.message().toStdString();
    }

    // The column order is what the tests index by: 0 CUIT, 1 NroExpediente, 2 RgMEP, 3
    // TipoComprobante, 4 FechaComprobante, 5 PuntoVenta, 6 NroComprobante, 7 CuitEmisor, 8
    // DenoEmisor, 9 ImpNetototal. Rows are found by their stored, padded number alone.
    Statement storedRow(const QString& numero) {
        Statement st = db->prepare(
            QStringLiteral("SELECT CUIT, NroExpediente, RgMEP, TipoComprobante, FechaComprobante, "
                           "PuntoVenta, NroComprobante, "
                           "CuitEmisor, DenoEmisor, ImpNetototal FROM Rubro7Cab WHERE NroComprobante = ?1"));
        // The number must be given in its stored form, e.g. "00000123" for a voucher or the full
        // 16-character dispatch number.
        st.bind(1, numero);
        EXPECT_TRUE(st.next()) << numero.toStdString();
        return st;
    }

    // Initialised when the fixture object is constructed, from the fixture folder's path and the
    // database password kept in its settings.
    ReferenceData m_reference{folder.path(), folder.settings().databasePassword};
};

}  // namespace

// The cases follow the order in which the voucher rules are checked. A dispatch type code ("66")
// counts as unknown for vouchers, and types 20 and 21 demand a country CUIT while other types
// refuse one.
TEST_F(OperationHeaderServiceTest, VoucherRulesInTheirOrder) {
    expectRefusals(
        OperationKind::Vouchers, voucher(),
        {
            {"no type", [](auto& e) { e.tipo.clear(); },
             QStringLiteral("Debe seleccionar el Tipo de Comprobante."),
             QStringLiteral("cmbTipoComprobante")},
            {"unknown type", [](auto& e) { e.tipo = QStringLiteral("42-NINGUNO"); },
             QStringLiteral("Comprobante Inexistente."), QStringLiteral("cmbTipoComprobante")},
            {"dispatch type", [](auto& e) { e.tipo = QStringLiteral("66"); },
             QStringLiteral("Comprobante Inexistente."), QStringLiteral("cmbTipoComprobante")},
            {"no date", [](auto& e) { e.fecha.clear(); },
             QStringLiteral("Debe ingresar la Fecha del Comprobante."),
             QStringLiteral("dteFechaComprobante")},
            {"a day that does not exist", [](auto& e) { e.fecha = QStringLiteral("31/02/2020"); },
             QStringLiteral("La Fecha del Comprobante es inválida."), QStringLiteral("dteFechaComprobante")},
            {"date before 1990", [](auto& e) { e.fecha = QStringLiteral("31/12/1989"); },
             QStringLiteral("La Fecha de Comprobante no puede ser anterior al 01/01/1990."),
             QStringLiteral("dteFechaComprobante")},
            {"day after filing", [](auto& e) { e.fecha = QStringLiteral("16/06/2020"); },
             QStringLiteral(
                 "La Fecha del Comprobante no puede ser mayor a la Fecha de Presentación en Secretaría."),
             QStringLiteral("dteFechaComprobante")},
            {"date first, then point of sale",
             [](auto& e) {
                 // Two fields are cleared at once to show that the date rule answers before the
                 // point-of-sale rule.
                 e.fecha.clear();
                 e.puntoVenta.clear();
             },
             QStringLiteral("Debe ingresar la Fecha del Comprobante."),
             QStringLiteral("dteFechaComprobante")},
            {"no point of sale", [](auto& e) { e.puntoVenta.clear(); },
             QStringLiteral("Debe ingresar el Punto de Venta."), QStringLiteral("dblPtoVenta")},
            {"point of sale not numeric", [](auto& e) { e.puntoVenta = QStringLiteral("1a"); },
             QStringLiteral("El Punto de Venta es inválido."), QStringLiteral("dblPtoVenta")},
            {"point of sale too long", [](auto& e) { e.puntoVenta = QStringLiteral("12345"); },
             QStringLiteral("El Punto de Venta es inválido."), QStringLiteral("dblPtoVenta")},
            {"no number", [](auto& e) { e.numero.clear(); },
             QStringLiteral("Debe ingresar el Número de Comprobante."), QStringLiteral("dblNroComprobante")},
            {"number not numeric", [](auto& e) { e.numero = QStringLiteral("12x"); },
             QStringLiteral("El Número de Comprobante es inválido."), QStringLiteral("dblNroComprobante")},
            {"number zero", [](auto& e) { e.numero = QStringLiteral("0000"); },
             QStringLiteral("El Número de Comprobante debe ser mayor a 0(Cero)."),
             QStringLiteral("dblNroComprobante")},
            {"no CUIT", [](auto& e) { e.cuit.clear(); }, QStringLiteral("Debe ingresar la CUIT del Emisor."),
             QStringLiteral("dblCuitEmisor")},
            {"taxpayer's CUIT", [](auto& e) { e.cuit = QStringLiteral("20123456786"); },
             QStringLiteral("No puede ingresar la misma CUIT del informante."),
             QStringLiteral("dblCuitEmisor")},
            {"country CUIT on a local type", [](auto& e) { e.cuit = kCountry; },
             QStringLiteral("No puede informar CUIT de País para el tipo de comprobante indicado."),
             QStringLiteral("dblCuitEmisor")},
            {"type 20 without a country CUIT", [](auto& e) { e.tipo = QStringLiteral("20-NOTAS DE DEBITO"); },
             QStringLiteral("Debe informar CUIT de País para el tipo de comprobante indicado."),
             QStringLiteral("dblCuitEmisor")},
            {"type 21 without a country CUIT", [](auto& e) { e.tipo = QStringLiteral("21"); },
             QStringLiteral("Debe informar CUIT de País para el tipo de comprobante indicado."),
             QStringLiteral("dblCuitEmisor")},
            {"blank name", [](auto& e) { e.denominacion = QStringLiteral("   "); },
             QStringLiteral("Debe ingresar la Denominación del Emisor."), QStringLiteral("txtDenoEmisor")},
            {"no total", [](auto& e) { e.importe.clear(); },
             QStringLiteral("Debe ingresar el Importe Neto Gravado Total."),
             QStringLiteral("dblImpNetoTotal")},
            {"total not numeric", [](auto& e) { e.importe = QStringLiteral("1,2,3"); },
             QStringLiteral("Debe ingresar el Importe Neto Gravado Total."),
             QStringLiteral("dblImpNetoTotal")},
            {"total zero", [](auto& e) { e.importe = QStringLiteral("0,00"); },
             QStringLiteral("El Importe Neto Gravado Total debe ser distinto de 0(Cero)."),
             QStringLiteral("dblImpNetoTotal")},
        });
}

// Dispatch rules run date, year, customs office, destination, registration number, check
// character, country CUIT, name, total. A lower-case "p" is refused even though the fixture
// dispatch is stored ending in "P", so the check character comparison is case-sensitive.
TEST_F(OperationHeaderServiceTest, DispatchRulesInTheirOrder) {
    expectRefusals(
        OperationKind::Dispatches, dispatch(),
        {
            {"no date", [](auto& e) { e.fecha.clear(); },
             QStringLiteral("Debe ingresar la Fecha del Despacho."), QStringLiteral("dteFechaComprobante")},
            {"impossible date", [](auto& e) { e.fecha = QStringLiteral("31/02/2020"); },
             QStringLiteral("Fecha del Despacho es inválida."), QStringLiteral("dteFechaComprobante")},
            {"incomplete date", [](auto& e) { e.fecha = QStringLiteral("31/02"); },
             QStringLiteral("Fecha del Despacho es inválida."), QStringLiteral("dteFechaComprobante")},
            {"date before 1990", [](auto& e) { e.fecha = QStringLiteral("31/12/1989"); },
             QStringLiteral("La Fecha del Despacho no puede ser anterior al 01/1990."),
             QStringLiteral("dteFechaComprobante")},
            {"day after filing", [](auto& e) { e.fecha = QStringLiteral("16/06/2020"); },
             QStringLiteral(
                 "La Fecha del Despacho no puede ser mayor a la Fecha de Presentación en Secretaría."),
             QStringLiteral("dteFechaComprobante")},
            {"no year", [](auto& e) { e.anio.clear(); },
             QStringLiteral("Debe ingresar el Año de la Exportación."), QStringLiteral("txtPEAnio")},
            {"no customs office", [](auto& e) { e.aduana.clear(); },
             QStringLiteral("Debe ingresar la Aduana de Registro en el N° de Despacho."),
             QStringLiteral("txtPEAduana")},
            {"unknown customs office", [](auto& e) { e.aduana = QStringLiteral("999"); },
             QStringLiteral("Código de Aduana de Registro Inexistente."), QStringLiteral("txtPEAduana")},
            {"no destination", [](auto& e) { e.destinacion.clear(); },
             QStringLiteral("Debe ingresar el Tipo de Destinación."), QStringLiteral("txtPETD")},
            {"unknown destination", [](auto& e) { e.destinacion = QStringLiteral("XX"); },
             QStringLiteral("El Código de Tipo de Destinación es erróneo."), QStringLiteral("txtPETD")},
            {"no registration number", [](auto& e) { e.registro.clear(); },
             QStringLiteral("Debe ingresar el Número del Permiso de Embarque."), QStringLiteral("txtPENPE")},
            {"registration number not numeric", [](auto& e) { e.registro = QStringLiteral("12a"); },
             QStringLiteral("El Número del Permiso de Embarque tiene que ser numérico."),
             QStringLiteral("txtPENPE")},
            {"registration number zero", [](auto& e) { e.registro = QStringLiteral("000000"); },
             QStringLiteral("El Número del Permiso de Embarque no puede ser igual a 0(Cero)."),
             QStringLiteral("txtPENPE")},
            {"no check character", [](auto& e) { e.verificador.clear(); },
             QStringLiteral("Debe ingresar el Dígito Verificador."), QStringLiteral("txtPEDV")},
            {"wrong letter", [](auto& e) { e.verificador = QStringLiteral("Q"); },
             QStringLiteral("El Dígito Verificador para el N° de Despacho es Erróneo."),
             QStringLiteral("txtPEDV")},
            {"lower-case letter", [](auto& e) { e.verificador = QStringLiteral("p"); },
             QStringLiteral("El Dígito Verificador para el N° de Despacho es Erróneo."),
             QStringLiteral("txtPEDV")},
            {"wrong digit", [](auto& e) { e.verificador = QStringLiteral("1"); },
             QStringLiteral("El Dígito Verificador para el N° de Despacho es Erróneo."),
             QStringLiteral("txtPEDV")},
            {"no CUIT", [](auto& e) { e.cuit.clear(); },
             QStringLiteral("Debe ingresar la CUIT de país de origen."), QStringLiteral("dblCuitEmisor")},
            {"not a country CUIT", [](auto& e) { e.cuit = kSupplier; },
             QStringLiteral("La CUIT ingresada no corresponde a la de un País."),
             QStringLiteral("dblCuitEmisor")},
            {"no name", [](auto& e) { e.denominacion.clear(); },
             QStringLiteral("Debe ingresar la Razón Social del Emisor "), QStringLiteral("txtDenoEmisor")},
            {"total zero", [](auto& e) { e.importe = QStringLiteral("0"); },
             QStringLiteral("El Importe Neto Gravado Total debe ser distinto de 0(Cero)."),
             QStringLiteral("dblImpNetoTotal")},
        });
}

// Deposits check only date, number and total. Their CUIT and name come from the taxpayer (see the
// stored-row test), and their late-date message says "posterior" where the other kinds say
// "mayor".
TEST_F(OperationHeaderServiceTest, DepositRulesInTheirOrder) {
    expectRefusals(
        OperationKind::Deposits, deposit(),
        {
            {"no date", [](auto& e) { e.fecha.clear(); },
             QStringLiteral("Debe ingresar la Fecha de Depósito."), QStringLiteral("dteFechaComprobante")},
            {"a date typed in part", [](auto& e) { e.fecha = QStringLiteral("12/05"); },
             QStringLiteral("La Fecha de Depósito es inválida."), QStringLiteral("dteFechaComprobante")},
            {"date before 1990", [](auto& e) { e.fecha = QStringLiteral("31/12/1989"); },
             QStringLiteral("La Fecha de Depósito no puede ser anterior al 01/01/1990."),
             QStringLiteral("dteFechaComprobante")},
            {"day after filing", [](auto& e) { e.fecha = QStringLiteral("16/06/2020"); },
             QStringLiteral(
                 "La Fecha de Depósito no puede ser posterior a la Fecha de Presentación en Secretaría."),
             QStringLiteral("dteFechaComprobante")},
            {"no number", [](auto& e) { e.deposito.clear(); }, QStringLiteral("Debe ingresar el Número."),
             QStringLiteral("txtNroDeposito")},
            {"number zero", [](auto& e) { e.deposito = QStringLiteral("000"); },
             QStringLiteral("El Número debe ser mayor a 0(Cero)."), QStringLiteral("txtNroDeposito")},
            {"no total", [](auto& e) { e.importe.clear(); },
             QStringLiteral("Debe ingresar el Importe Neto Gravado Total."),
             QStringLiteral("dblImpNetoTotal")},
        });
}

// Both bounds are inclusive: 15/06/2020 is the filing date (16/06 is refused above) and 01/01/1990
// is the first day allowed (31/12/1989 is refused above).
TEST_F(OperationHeaderServiceTest, DateBoundsAcceptTheFilingDateAndTheFirstDayOf1990) {
    for (const QString& fecha : {QStringLiteral("15/06/2020"), QStringLiteral("01/01/1990")}) {
        OperationHeaderEntry v = voucher();
        v.fecha = fecha;
        // Using the day ("15", then "01") as the number keeps the second voucher from being
        // refused as a duplicate of the first.
        v.numero = fecha.left(2);
        expectAccepted(OperationKind::Vouchers, v, "voucher");
        OperationHeaderEntry d = dispatch();
        d.fecha = fecha;
        // Without a change the second dispatch would repeat the first one's number and be refused
        // as a duplicate. A new destination gives a new number, so its check character has to
        // change as well.
        if (fecha == QLatin1String("01/01/1990")) {
            d.destinacion = QStringLiteral("IC01");
            d.verificador = QStringLiteral("0");  // 073, 08, 001234 expect the digit 0
        }
        expectAccepted(OperationKind::Dispatches, d, "dispatch");
        OperationHeaderEntry s = deposit();
        s.fecha = fecha;
        // Same reason as for the voucher: a distinct deposit number per pass.
        s.deposito = fecha.left(2);
        expectAccepted(OperationKind::Deposits, s, "deposit");
    }
}

// Follows one accepted voucher into Rubro7Cab, then into Informados, then back out through
// issuerName.
TEST_F(OperationHeaderServiceTest, StoresAVoucherAndRemembersItsIssuer) {
    expectAccepted(OperationKind::Vouchers, voucher(), "voucher");
    Statement row = storedRow(QStringLiteral("00000123"));
    EXPECT_EQ(row.real(0), kTaxpayer);
    EXPECT_EQ(row.text(1), context.NroExpedienteActivo);
    EXPECT_EQ(row.text(2), context.RgMEPActivo);
    EXPECT_EQ(row.text(3), QStringLiteral("01"));
    // The date is stored without separators, day, month, year.
    EXPECT_EQ(row.text(4), QStringLiteral("10032020"));
    // Point of sale is stored padded to four digits and the number to eight (the row is found as
    // "00000123").
    EXPECT_EQ(row.text(5), QStringLiteral("0001"));
    // Issuer CUIT is stored as a real number, not text.
    EXPECT_EQ(row.real(7), 30712345671.0);
    EXPECT_EQ(row.text(8), QStringLiteral("ACME SOCIEDAD ANÓNIMA"));
    EXPECT_DOUBLE_EQ(row.real(9), 1500.25);
    // Accepting a voucher with an ordinary issuer CUIT records the issuer's name in Informados
    // under that CUIT.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Denominacion FROM Informados WHERE CUIT = ?1"), {kSupplier})
                  .toString(),
              QStringLiteral("ACME SOCIEDAD ANÓNIMA"));
    // Typing the CUIT again proposes the name; an unknown CUIT proposes none.
    EXPECT_EQ(service().issuerName(kSupplier).value(), QStringLiteral("ACME SOCIEDAD ANÓNIMA"));
    // An unknown CUIT is not an error: the value is an empty string.
    EXPECT_EQ(service().issuerName(QStringLiteral("30500000001")).value(), QString());
}

// A listed row is deleted by its own identity, except a deposit, which is the taxpayer's whatever the row's
// issuer.
TEST_F(OperationHeaderServiceTest, ARowIsDeletedByItsIdentityADepositByTheTaxpayers) {
    // A deposit-type row that carries an ordinary issuer CUIT (30712345671) and no point of sale,
    // to show which fields each kind's identity takes.
    OperationHeader row{QStringLiteral("67"),
                        QStringLiteral("10032020"),
                        QStringLiteral("0000"),
                        QStringLiteral("00000000000000000123"),
                        30712345671.0,
                        QString(),
                        0};
    // For deposits the identity's CuitEmisor is the taxpayer's, not the row's 30712345671, while
    // the number is copied from the row.
    const OperationDeletion::Identity deposit = service().identityOf(OperationKind::Deposits, row);
    EXPECT_EQ(deposit.CuitEmisor, kTaxpayer);
    EXPECT_EQ(deposit.NroComprobante, row.NroComprobante);
    // The same row reused as a voucher; here the row's own CUIT, type and point of sale make up
    // the identity.
    row.TipoComprobante = QStringLiteral("01");
    row.PuntoVenta = QStringLiteral("0001");
    const OperationDeletion::Identity voucher = service().identityOf(OperationKind::Vouchers, row);
    EXPECT_EQ(voucher.CuitEmisor, 30712345671.0);
    EXPECT_EQ(voucher.TipoComprobante, QStringLiteral("01"));
    EXPECT_EQ(voucher.PuntoVenta, QStringLiteral("0001"));
}

// A credit note (type 03) is subtracting: the Checked sign is -1 and the amount is stored and
// listed negated.
TEST_F(OperationHeaderServiceTest, SubtractingVoucherIsStoredAndListedNegative) {
    OperationHeaderEntry credit = voucher();
    credit.tipo = QStringLiteral("03-NOTAS DE CREDITO A");
    // Entered with a comma decimal separator; "150,5" is read as 150.5.
    credit.importe = QStringLiteral("150,5");
    const OperationHeaderRules::Checked added = add(OperationKind::Vouchers, credit);
    ASSERT_TRUE(added.passed());
    EXPECT_EQ(added.sign, -1);
    EXPECT_DOUBLE_EQ(storedRow(QStringLiteral("00000123")).real(9), -150.5);

    // The list is built with ',' as decimal separator, so column 5 shows two decimals with a
    // comma, "-150,50", while header() keeps the raw stored value.
    OperationHeaderList list(db.get(), OperationKind::Vouchers, headerContext().key, QLatin1Char(','));
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.index(0, 5).data().toString(), QStringLiteral("-150,50"));
    EXPECT_DOUBLE_EQ(list.header(0).ImpNetototal, -150.5);
}

// Types 20 and 21 accept a country CUIT, and no issuer name is kept for it in Informados.
TEST_F(OperationHeaderServiceTest, ForeignTypesTakeACountryCuitThatIsNeverRemembered) {
    for (const QString& tipo :
         {QStringLiteral("20-NOTAS DE DEBITO"), QStringLiteral("21-NOTAS DE CREDITO")}) {
        OperationHeaderEntry e = voucher();
        e.tipo = tipo;
        e.cuit = kCountry;
        expectAccepted(OperationKind::Vouchers, e, "foreign type");
    }
    EXPECT_EQ(count(QStringLiteral("Informados")), 0);
    // Only the code before the hyphen is stored as TipoComprobante, and type 21 is subtracting:
    // the fixture's 1500.25 is stored as -1500.25.
    EXPECT_DOUBLE_EQ(
        db->scalar(QStringLiteral("SELECT ImpNetototal FROM Rubro7Cab WHERE TipoComprobante = '21'"))
            .toDouble(),
        -1500.25);
}

// A repeat of an existing entry is refused per kind with its own focus widget, while a change in
// one part of the identity makes a new entry.
TEST_F(OperationHeaderServiceTest, DuplicatesAreRefusedWithTheirFocus) {
    expectAccepted(OperationKind::Vouchers, voucher(), "voucher");
    OperationHeaderEntry same = voucher();
    // Already-padded values still match the stored voucher, so the duplicate check compares after
    // padding.
    same.puntoVenta = QStringLiteral("0001");
    same.numero = QStringLiteral("00000123");
    const auto refusedVoucher = add(OperationKind::Vouchers, same);
    ASSERT_TRUE(refusedVoucher.verdict.refused());
    EXPECT_EQ(refusedVoucher.verdict.refusal().message,
              QStringLiteral("Este Comprobante ya ha sido informado."));
    EXPECT_EQ(refusedVoucher.verdict.refusal().field, QStringLiteral("txtTcom"));
    OperationHeaderEntry otherPoint = voucher();
    // Only the point of sale differs, and that is enough for a distinct voucher.
    otherPoint.puntoVenta = QStringLiteral("2");
    expectAccepted(OperationKind::Vouchers, otherPoint, "another point of sale");

    expectAccepted(OperationKind::Dispatches, dispatch(), "dispatch");
    const auto refusedDispatch = add(OperationKind::Dispatches, dispatch());
    ASSERT_TRUE(refusedDispatch.verdict.refused());
    EXPECT_EQ(refusedDispatch.verdict.refusal().message,
              QStringLiteral("Este Comprobante ya ha sido informado."));
    EXPECT_EQ(refusedDispatch.verdict.refusal().field, QStringLiteral("txtPEAnio"));

    // With and without leading zeros it is one deposit, stored with 20 digits.
    expectAccepted(OperationKind::Deposits, deposit(), "deposit");
    OperationHeaderEntry zeros = deposit();
    zeros.deposito = QStringLiteral("000123");
    const auto refusedDeposit = add(OperationKind::Deposits, zeros);
    ASSERT_TRUE(refusedDeposit.verdict.refused());
    EXPECT_EQ(refusedDeposit.verdict.refusal().message,
              QStringLiteral("Este Depósito ya ha sido informado."));
    EXPECT_EQ(refusedDeposit.verdict.refusal().field, QStringLiteral("txtNroDeposito"));
    // The Checked entry returns the normalised number even on refusal: "000123" becomes 20 digits,
    // equal to the stored deposit's number.
    EXPECT_EQ(refusedDeposit.entry.deposito, QStringLiteral("00000000000000000123"));
    // Four rows: the first voucher, the one at point of sale 2, the dispatch and the deposit; none
    // of the refused entries was stored.
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 4);
}

// The dispatch number is assembled as year (2) + customs office (3, zero-padded) + destination (4,
// blank-padded) + registration (6, zero-padded) + check character. For example 08 + 073 + "TR  " +
// 001234 + E gives "08073TR  001234E".
TEST_F(OperationHeaderServiceTest, StoresDispatchesAndDepositsWithTheirFixedColumns) {
    OperationHeaderEntry transit = dispatch();
    transit.destinacion = QStringLiteral("TR");  // 08073TR  001234 expects E, the two blanks counted
    transit.verificador = QStringLiteral("E");
    expectAccepted(OperationKind::Dispatches, transit, "two-letter destination");
    Statement d = storedRow(QStringLiteral("08073TR  001234E"));
    // A dispatch is stored as type 66 with point of sale "0000" and the country CUIT as issuer.
    EXPECT_EQ(d.text(3), QStringLiteral("66"));
    EXPECT_EQ(d.text(5), QStringLiteral("0000"));
    EXPECT_EQ(d.real(7), 50000000016.0);
    EXPECT_EQ(d.text(8), QStringLiteral("PROVEEDOR URUGUAYO"));
    EXPECT_DOUBLE_EQ(d.real(9), 2000);

    OperationHeaderEntry digit = dispatch();
    digit.registro = QStringLiteral("1235");  // 073, 08, 001235 expect the digit 7
    // "73" is padded to "073", so the number below matches the fixture's customs office.
    digit.aduana = QStringLiteral("73");
    digit.verificador = QStringLiteral("7");
    expectAccepted(OperationKind::Dispatches, digit, "check digit");
    // 08 + 073 + IC05 + 001235 + 7: the lookup only asserts that the row exists.
    storedRow(QStringLiteral("08073IC050012357"));

    expectAccepted(OperationKind::Deposits, deposit(), "deposit");
    Statement s = storedRow(QStringLiteral("00000000000000000123"));
    // A deposit is stored as type 67, point of sale "0000", the taxpayer's CUIT and the taxpayer's
    // name cut to 40 characters.
    EXPECT_EQ(s.text(3), QStringLiteral("67"));
    EXPECT_EQ(s.text(5), QStringLiteral("0000"));
    EXPECT_EQ(s.real(7), kTaxpayer);
    EXPECT_EQ(s.text(8), context.ApynInformante.left(40));
    EXPECT_DOUBLE_EQ(s.real(9), 300.5);
    // Neither the dispatch's country CUIT nor the deposit's taxpayer CUIT is recorded in
    // Informados.
    EXPECT_EQ(count(QStringLiteral("Informados")), 0);
}

// Voucher items are matched by type, point of sale and number, so an item with the same number but
// point of sale 0002 survives. Dispatch items are matched without their PuntoVenta.
TEST_F(OperationHeaderServiceTest, DeletingOneTakesItsItemsOnly) {
    storeHeader(QStringLiteral("01"), QStringLiteral("00000001"));
    storeItem(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("00000001"));
    storeItem(QStringLiteral("01"), QStringLiteral("0002"), QStringLiteral("00000001"));  // another voucher's
    storeHeader(QStringLiteral("66"), QStringLiteral("08073IC05001234P"), 50000000016.0);
    storeItem(QStringLiteral("66"), QStringLiteral("0001"), QStringLiteral("08073IC05001234P"),
              50000000016.0);
    storeItem(QStringLiteral("66"), QStringLiteral("0002"), QStringLiteral("08073IC05001234P"),
              50000000016.0);

    OperationHeaderService headers = service();
    ASSERT_TRUE(
        headers
            .remove(OperationDeletion::Identity::voucher(30712345671.0, QStringLiteral("01"),
                                                         QStringLiteral("0001"), QStringLiteral("00000001")))
            .ok());
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab"), QStringLiteral("TipoComprobante = '01'")), 0);
    // Only the item at point of sale 0002 is left of type 01.
    EXPECT_EQ(count(QStringLiteral("Rubro7Det"), QStringLiteral("TipoComprobante = '01'")), 1);

    // A dispatch's items keep their item numbers in PuntoVenta: all of them go.
    ASSERT_TRUE(
        headers
            .remove(OperationDeletion::Identity::dispatch(50000000016.0, QStringLiteral("08073IC05001234P")))
            .ok());
    // Both dispatch items go although their PuntoVenta values differ.
    EXPECT_EQ(count(QStringLiteral("Rubro7Det"), QStringLiteral("TipoComprobante = '66'")), 0);
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 0);
}

// removeAll for vouchers spares types 96 and 97 as well as dispatches (66) and deposits (67),
// headers and items alike.
TEST_F(OperationHeaderServiceTest, DeletingAllVouchersKeepsTypes96And97AndTheOtherKinds) {
    for (const QString& tipo : {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("96"),
                                QStringLiteral("97"), QStringLiteral("66"), QStringLiteral("67")}) {
        storeHeader(tipo, QStringLiteral("00000001"));
        storeItem(tipo, QStringLiteral("0001"), QStringLiteral("00000001"));
    }
    ASSERT_TRUE(service().removeAll(OperationKind::Vouchers).ok());
    const QString left = QStringLiteral("TipoComprobante IN ('96', '97', '66', '67')");
    // Of six headers, those of types 01 and 03 are gone.
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 4);
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab"), left), 4);
    EXPECT_EQ(count(QStringLiteral("Rubro7Det"), left), 4);
    EXPECT_EQ(count(QStringLiteral("Rubro7Det")), 4);

    // Every dispatch's items go, whatever the country CUIT.
    storeItem(QStringLiteral("66"), QStringLiteral("0002"), QStringLiteral("00000009"), 50000000024.0);
    // Also deletes a type 66 item whose CUIT and number match no stored header.
    ASSERT_TRUE(service().removeAll(OperationKind::Dispatches).ok());
    EXPECT_EQ(count(QStringLiteral("Rubro7Det"), QStringLiteral("TipoComprobante = '66'")), 0);
    // The deposit header is untouched by removing dispatches.
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab"), QStringLiteral("TipoComprobante = '67'")), 1);
}

// Renaming the item table makes the deletion fail partway. Both removeAll and remove must then
// report failure and leave the header in place.
TEST_F(OperationHeaderServiceTest, AFailedDeletionChangesNothing) {
    storeHeader(QStringLiteral("67"), QStringLiteral("00000000000000000123"), kTaxpayer);
    ASSERT_TRUE(db->exec(QStringLiteral("ALTER TABLE Rubro7Det RENAME TO Rubro7DetMoved")));
    const Outcome<> all = service().removeAll(OperationKind::Deposits);
    ASSERT_TRUE(all.failed());
    // The failure message says that no data was changed, and it carries a nonzero error number.
    EXPECT_TRUE(all.message().contains(QStringLiteral("No se modificó ningún dato.")))
        << all.message().toStdString();
    EXPECT_NE(all.failure().number, 0);
    const Outcome<> one = service().remove(
        OperationDeletion::Identity::deposit(kTaxpayer, QStringLiteral("00000000000000000123")));
    EXPECT_FALSE(one.ok());
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 1);
}

// Each kind lists only its own types: the vouchers list holds 06 and 01 but not 96 or 66, in
// stored order rather than by type or number.
TEST_F(OperationHeaderServiceTest, ListsEachKindInStoredOrderWithItsColumns) {
    storeHeader(QStringLiteral("06"), QStringLiteral("00000002"));
    storeHeader(QStringLiteral("96"), QStringLiteral("00000003"));
    storeHeader(QStringLiteral("01"), QStringLiteral("00000001"));
    storeHeader(QStringLiteral("66"), QStringLiteral("08073IC05001234P"), 50000000016.0);

    OperationHeaderList vouchers(db.get(), OperationKind::Vouchers, headerContext().key, QLatin1Char(','));
    ASSERT_EQ(vouchers.rowCount(), 2);
    EXPECT_EQ(vouchers.shownColumns(), 6);
    // Vouchers show type, date re-formatted as dd/MM/yyyy, point and number joined by a hyphen,
    // CUIT as an integer, name and amount with two comma decimals.
    const QStringList first = {
        QStringLiteral("06"),          QStringLiteral("01/01/2020"), QStringLiteral("0001-00000002"),
        QStringLiteral("30712345671"), QStringLiteral("EMISOR"),     QStringLiteral("100,00")};
    for (int column = 0; column < first.size(); ++column)
        EXPECT_EQ(vouchers.index(0, column).data().toString(), first.at(column)) << column;
    EXPECT_EQ(vouchers.header(1).NroComprobante, QStringLiteral("00000001"));
    // Column titles are padded with trailing blanks, here 30, which widen the shown column.
    EXPECT_EQ(vouchers.headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("Nº Comprobante") + QString(30, QLatin1Char(' ')));

    OperationHeaderList dispatches(db.get(), OperationKind::Dispatches, headerContext().key,
                                   QLatin1Char(','));
    ASSERT_EQ(dispatches.rowCount(), 1);
    // For dispatches column 1 shows the full stored dispatch number.
    EXPECT_EQ(dispatches.index(0, 1).data().toString(), QStringLiteral("08073IC05001234P"));
    OperationHeaderList deposits(db.get(), OperationKind::Deposits, headerContext().key, QLatin1Char(','));
    EXPECT_EQ(deposits.rowCount(), 0);
    // A deposit list shows three columns even when it has no rows.
    EXPECT_EQ(deposits.shownColumns(), 3);
}
