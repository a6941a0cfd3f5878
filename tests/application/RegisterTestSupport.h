/*
 * Test support for the register. RecordingMenus stands in for the main window and records each
 * menu switch and status text it receives. RegisterFixture builds on ActiveApplication to give
 * each test a fresh program folder, a taxpayer with no application and a fixed date. validEntry
 * and key() describe the same application, so a stored header or operation under key() belongs to
 * what that entry names. The helpers write through the fixture's db connection and read results
 * back from the working context or with plain queries, so SetUp must succeed before any of them
 * runs.
 */
#pragma once

#include "application/Register.h"
#include "mainwindow/MenuControl.h"
#include "platform/Clock.h"
#include "storage/ApplicationKey.h"
#include "storage/Statement.h"
#include "support/ActiveApplication.h"
#include "support/RecordingMessages.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// Records what the register switches on the main window.
class RecordingMenus : public MenuControl {
  public:
    // Every switch starts on, so a false here can only come from the register turning that menu
    // off.
    bool archivo = true;
    bool solicitud = true;
    bool operaciones = true;
    bool generar = true;
    // Every status text shown, in the order shown, with repeats kept.
    QStringList statuses;

    void enableArchivo(bool enabled) override { archivo = enabled; }
    void enableSolicitud(bool enabled) override { solicitud = enabled; }
    void enableOperaciones(bool enabled) override { operaciones = enabled; }
    void enableGenerar(bool enabled) override { generar = enabled; }
    void showStatus(const QString& text) override { statuses << text; }
};

// The fixture's taxpayer "20000000001" as the number stored in the CUIT columns; key() uses it.
inline constexpr double kTaxpayer = 20000000001.0;

// A fresh program folder with its application database, a taxpayer in the working context with no application
// yet, and today fixed at 15/06/2024.
class RegisterFixture : public ::testing::Test, protected ActiveApplication {
  protected:
    void SetUp() override {
        // Every date the code under test reads comes from this source, so a year limit is checked
        // against 2024.
        Clock::setSource([] { return QDate(2024, 6, 15); });
        ASSERT_TRUE(
            create({.taxpayer = {.cuit = "20000000001", .name = "PETROLERA DEL NORTE SOCIEDAD ANONIMA"},
                    .registered = false}));
    }
    // Clears the source installed by SetUp so the fixed date does not outlive this test.
    void TearDown() override { Clock::setSource({}); }

    // An entry that passes every check: an original of file S01-0000123-2020, resolution 0012/2020.
    static RegisterEntry validEntry() {
        RegisterEntry e;
        e.combustible = QStringLiteral("1-Bioetanol");
        e.inversion = QStringLiteral("A-Bienes de capital");
        e.promovido = QStringLiteral("S-Proyecto promovido");
        e.nroRG = QStringLiteral("12");
        e.anioRG = QStringLiteral("2020");
        // Sequence 0 is what makes this entry an original rather than a rectifying one.
        e.secuencia = 0;
        e.exp2 = QStringLiteral("123");
        e.exp3 = QStringLiteral("2020");
        e.fechaPresentacion = QStringLiteral("10/03/2021");
        return e;
    }
    // The key the register should derive from validEntry: expediente "S01" + "0000123" + "2020"
    // gives "S0100001232020", and resolution 12 of 2020 padded to four digits gives "00122020".
    static ApplicationKey key() {
        return {kTaxpayer, QStringLiteral("S0100001232020"), QStringLiteral("00122020")};
    }

    // A stored header of the key, as the register or the filing writer would leave it.
    void storeHeader(const QString& secuencia, const QString& verificador, const QString& fecha,
                     const ApplicationKey& k = key()) {
        // Only the header fields named here get values; each other field keeps whatever its
        // default is in ActiveApplication's header type.
        ASSERT_TRUE(ActiveApplication::storeHeader(k, {.Secuencia = secuencia,
                                                       .FechaPresentacion = fecha,
                                                       .NroVerificador = verificador,
                                                       .TipoInversion = "A",
                                                       .MarcaPromovido = "S",
                                                       .MarcaPyme = "N",
                                                       .MarcaExportador = "N"}));
    }
    // An operation (header and one item numbered "0001") of the key.
    void storeOperation(const QString& tipo, const QString& fecha, const QString& puntoVenta,
                        const QString& numero, double cuitEmisor, const ApplicationKey& k = key(),
                        const QString& itemPuntoVenta = QString()) {
        // The emitter name and net total are fixed, so the tests vary only what identifies a
        // voucher.
        ASSERT_TRUE(
            db->run(QStringLiteral("INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, "
                                   "FechaComprobante, PuntoVenta, NroComprobante, CuitEmisor, DenoEmisor, "
                                   "ImpNetototal) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 'EMISOR', 100)"),
                    {k.CUIT, k.NroExpediente, k.RgMEP, tipo, fecha, puntoVenta, numero, cuitEmisor}))
            << db->lastError().toStdString();
        // A null itemPuntoVenta gives the item the header's point of sale. Passing another value
        // builds an item that does not match its header.
        ASSERT_TRUE(
            db->run(QStringLiteral("INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, TipoComprobante, "
                                   "PuntoVenta, NroComprobante, CuitEmisor, Item) VALUES (?1, ?2, ?3, ?4, "
                                   "?5, ?6, ?7, '0001')"),
                    {k.CUIT, k.NroExpediente, k.RgMEP, tipo,
                     itemPuntoVenta.isNull() ? puntoVenta : itemPuntoVenta, numero, cuitEmisor}))
            << db->lastError().toStdString();
    }

    // The active-application part of the working context, joined by "|".
    std::string activeApplication() const {
        // The eight fields keep this order. When all are empty the result is seven separators,
        // "|||||||".
        return QStringList{context.NroExpedienteActivo, context.RgMEPActivo,
                           context.SecuenciaActiva,     context.FechaPresentacionActiva,
                           context.TipoInversionActivo, context.NroVerificadorActivo,
                           context.NroPresentacion,     context.CondicionActiva}
            .join(QLatin1Char('|'))
            .toStdString();
    }

    // The first column of each row the query returns, as text, in the order the rows come back; an
    // empty list when there are none.
    QStringList column(const QString& sql) {
        QStringList values;
        Statement st = db->prepare(sql);
        while (st.next())
            values << st.text(0);
        return values;
    }

    RecordingMessages messages;
};
