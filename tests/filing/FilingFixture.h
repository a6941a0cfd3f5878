/*
 * Test base for the filing writer. It creates one active application, fixes today's date through
 * Clock and fills the writer's context. Its helpers insert the location, operation headers and
 * items straight into the database, with the application's key bound as the first three values.
 * writer() returns a FilingWriter with a fixed verification number and start time, so the
 * generated file is the same on every run, and generate() drives it with the two figures.
 * records() and field() read the file back: records() unmasks and decodes each CR LF line, and
 * field() slices a record by 1-based position.
 */
#pragma once

#include "filing/FilingCodec.h"
#include "filing/FilingWriter.h"
#include "platform/Clock.h"
#include "platform/Windows1252.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "support/ActiveApplication.h"
#include "support/PrintQString.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

// The shared active application of a taxpayer with a program file of a fixed date, one application not yet
// generated, today fixed at 20/06/2024 and the generation starting at 14:30:15.
class FilingFixture : public ::testing::Test, protected ActiveApplication {
  protected:
    // The issuer of every item by default and of every voucher header written by addVoucher, so
    // the two match.
    static constexpr double kCuitEmisor = 30500000007.0;

    void SetUp() override {
        // Set before create(), so everything the setup does already sees 20/06/2024; TearDown
        // clears it.
        Clock::setSource([] { return QDate(2024, 6, 20); });
        // The CUIT is given without dashes. The filing date of 10/03/2021 and the zero
        // verification number are the stored starting point that generation tests compare against.
        ASSERT_TRUE(create({.taxpayer = {.cuit = QStringLiteral("30711111110"),
                                         .name = QStringLiteral("PETROLERA ÑANDÚ S.A.")},
                            .header = {.MarcaTC = QStringLiteral("1"),
                                       .Secuencia = QStringLiteral("00"),
                                       .FechaPresentacion = QStringLiteral("10032021"),
                                       .NroVerificador = QStringLiteral("000000"),
                                       .TipoInversion = QStringLiteral("a"),
                                       .MarcaPromovido = QStringLiteral("S"),
                                       .MarcaPyme = QStringLiteral("s"),
                                       .MarcaExportador = QStringLiteral("n")}}));
        // The program file gets a fixed modification time, 02/05/2024 10:20:30, earlier than the
        // fixed today.
        ASSERT_TRUE(folder.addProgramFile(QDateTime(QDate(2024, 5, 2), QTime(10, 20, 30))));
        // These suites build their paths from the folder as the context holds it, without a final separator.
        temporal = QDir(folder.hostFolder()).filePath(QStringLiteral("temporal"));
        // writer() builds every FilingWriter from this context, so these values reach each
        // generation.
        context.CarpetaTemporal = temporal;
        context.MesCierre = QStringLiteral("12");
        context.DomicilioFiscal = QStringLiteral("AV. CORRIENTES 1234 PISO 5 - CABA");
    }
    // Clears the fixed date so it does not carry into tests outside this fixture.
    void TearDown() override { Clock::setSource({}); }

    // A location: street, door, floor, department, locality, postal code, province, telephone, description.
    void addLocation(const QVariantList& values) {
        // The key fills ?1 to ?3, and the caller must pass exactly nine values in the commented
        // order to fill ?4 to ?12.
        run(QStringLiteral(
                "INSERT INTO LocalizacionProyecto (CUIT, NroExpediente, RgMEP, Calle, NroPuerta, Piso, "
                "DptoOf, Localidad, CodigoPostal, Provincia, Telefono, DescripcionProyecto) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)"),
            key().values() + values);
    }
    // Every field is filled, so the location carries no missing value.
    void addPlainLocation() {
        addLocation({QStringLiteral("Av. Belgrano"), QStringLiteral("1200"), QStringLiteral("3"),
                     QStringLiteral("B"), QStringLiteral("La Plata"), QStringLiteral("1900"),
                     QStringLiteral("01"), QStringLiteral("02214445555"),
                     QStringLiteral("Planta de biodiésel")});
    }

    // An operation header: type, date ddmmyyyy, point of sale, number, issuer CUIT, issuer name, net total.
    void addOperation(const QString& tipo, const QString& fecha, const QString& puntoVenta,
                      const QString& numero, double cuitEmisor, const QString& denominacion, double total) {
        // The seven arguments fill ?4 to ?10 in the order of the column list.
        run(QStringLiteral(
                "INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, FechaComprobante, "
                "PuntoVenta, NroComprobante, CuitEmisor, DenoEmisor, ImpNetototal) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"),
            key().values() + QVariantList{tipo, fecha, puntoVenta, numero, cuitEmisor, denominacion, total});
    }

    // One Rubro7Det row. Type, point of sale, number and issuer are the columns it shares with its
    // operation header. The figures are QVariant so a test can store a null or a text instead of a
    // number.
    struct Item {
        QString tipo;
        QString puntoVenta;
        QString numero;
        double cuitEmisor = kCuitEmisor;
        QString item = QStringLiteral("0000");
        QString posicion = QStringLiteral("000000000000");
        QVariant importe = 100.0;
        QVariant tasaSin = 10.0;
        QVariant tasaCon = 20.0;
        QVariant cuotaSin = 10.0;
        QVariant cuotaCon = 20.0;
        QVariant vidaUtil = 10.0;
        QVariant anios = 5.0;
        QVariant beneficio = 10.0;
        QString ncm = QStringLiteral("00000000");
        QString identificacion = QStringLiteral("1");
        QString descripcion = QStringLiteral("Bien");
        QString pais;
    };
    // Sets only the columns shared with the header; every figure and text keeps the defaults
    // above, and the country stays empty.
    static Item item(const QString& tipo, const QString& puntoVenta, const QString& numero) {
        Item i;
        i.tipo = tipo;
        i.puntoVenta = puntoVenta;
        i.numero = numero;
        return i;
    }
    void addItem(const Item& i) {
        // Twenty-one placeholders: the key's three and then eighteen item values. The list order
        // must follow the column list; for example tasaSin, tasaCon, cuotaSin and cuotaCon go to
        // TasaSinBene, TasaConBene, CuotaSinBene and CuotaConBene.
        run(QStringLiteral(
                "INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, TipoComprobante, PuntoVenta, "
                "NroComprobante, CuitEmisor, Item, PosicionArancelaria, ImporteNeto, TasaSinBene, "
                "TasaConBene, CuotaSinBene, CuotaConBene, VidaUtil, AnioAmorti, BeneficioSoli, NCM, "
                "Identificacion, Descripcion, Pais) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                "?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21)"),
            key().values() + QVariantList{i.tipo, i.puntoVenta, i.numero, i.cuitEmisor, i.item, i.posicion,
                                          i.importe, i.tasaSin, i.tasaCon, i.cuotaSin, i.cuotaCon, i.vidaUtil,
                                          i.anios, i.beneficio, i.ncm, i.identificacion, i.descripcion,
                                          i.pais});
    }
    // A voucher of type 01 with one item of the given figures.
    void addVoucher(const QString& fecha, const QString& numero) {
        // The item takes type 01, point of sale 0001 and the voucher's own number, the same values
        // the header below is written with.
        addVoucher(fecha, numero, item(QStringLiteral("01"), QStringLiteral("0001"), numero));
    }
    void addVoucher(const QString& fecha, const QString& numero, const Item& detalle) {
        // The header total of 100 equals the default item amount of 100, so a default item exactly
        // fills its voucher. The given item is inserted unchanged.
        addOperation(QStringLiteral("01"), fecha, QStringLiteral("0001"), numero, kCuitEmisor,
                     QStringLiteral("Proveedor S.A."), 100);
        addItem(detalle);
    }

    void run(const QString& sql, const QVariantList& values) {
        // The ASSERT returns only from this helper, so the calling helper and test keep running
        // after a failed statement.
        ASSERT_TRUE(db->run(sql, values)) << db->lastError().toStdString();
    }

    FilingWriter writer(const QString& verificador = QStringLiteral("004711")) {
        FilingWriter w(*db, context);
        // The verification component ignores its four texts and returns verificador, "004711" by
        // default, so the file does not depend on VerificationNumber.
        w.setVerificationComponent([verificador](const QString&, const QString&, const QString&,
                                                 const QString&) { return verificador; });
        // The start time is fixed at 14:30:15 on the fixed today, so any time written into the
        // file is known.
        w.setStartClock([] { return QDateTime(QDate(2024, 6, 20), QTime(14, 30, 15)); });
        return w;
    }

    Outcome<FilingWritten> generate(double items, double destinado = 0,
                                    const QString& verificador = QStringLiteral("004711")) {
        // Builds a fresh writer for each call and passes items and destinado, in that order, as
        // the two figures.
        return writer(verificador).GeneroPresentacion({items, destinado});
    }

    // The file's records, unscrambled and decoded; every line must end in CR LF.
    static QStringList records(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList lines;
        // For example "AB\r\nCD\r\n" splits into "AB\r", "CD\r" and an empty piece, which gives
        // two records.
        for (const QByteArray& line : bytes.split('\n')) {
            if (line.isEmpty())
                continue;
            EXPECT_TRUE(line.endsWith('\r'));
            // The CR is removed before unmasking, since it is not part of the masked record.
            lines << Windows1252::decode(FilingCodec::unmaskRecord(line.chopped(1)));
        }
        return lines;
    }
    // The field at a 1-based position.
    static QString field(const QString& record, int position, int width) {
        // For example field(r, 5, 3) is mid(4, 3), the fifth to seventh characters; past the end
        // of the record the result is shorter or empty.
        return record.mid(position - 1, width);
    }

    QString storedVerifier() {
        // Reads the verification number stored in this application's header, with the key bound to
        // the condition's placeholders.
        return db
            ->scalar(
                QStringLiteral("SELECT NroVerificador FROM Cabecera WHERE ") + ApplicationKey::condition(),
                key().values())
            .toString();
    }
    QStringList storedItems() {
        QStringList items;
        // Reads items from the whole table, with no key filter, in rowid order.
        Statement st = db->prepare(QStringLiteral("SELECT Item FROM Rubro7Det ORDER BY rowid"));
        while (st.next())
            items << st.text(0);
        return items;
    }

    // "temporal" under the host folder, kept here so tests can look into the folder the context
    // names.
    QString temporal;
};
