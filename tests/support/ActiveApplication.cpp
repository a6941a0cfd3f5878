/*
 * Sets up a test's application: derives the key from the options, optionally adds the taxpayer to
 * the host, creates and opens the database, and fills the working context with folders,
 * separators, taxpayer and database. Unless the options say unregistered, it then stores a
 * Cabecera header and has the register find and select that key. Each step returns its failure at
 * once, so later steps rely on earlier ones having run.
 */
#include "support/ActiveApplication.h"

#include "application/RegisterService.h"
#include "support/RecordingMessages.h"

#include <QDir>

::testing::AssertionResult ActiveApplication::create(const Options& options) {
    // The CUIT loses its hyphens and becomes a number, so "20-12345678-9" becomes 20123456789.
    m_key = {QString(options.taxpayer.cuit).remove(QLatin1Char('-')).toDouble(), options.nroExpediente,
             options.rgMEP};
    if (options.inHost) {
        if (auto added = folder.addToHost(options.taxpayer); !added)
            return added;
    }
    if (auto created = folder.createDatabase(); !created)
        return created;
    // storeHeader below goes through this connection, so it must open first.
    db = folder.openDatabase();
    if (!db)
        return ::testing::AssertionFailure() << "the application database does not open";

    const QString temporal = QDir(folder.hostFolder()).filePath(QStringLiteral("temporal"));
    QDir().mkpath(temporal);
    context.CarpetaAplicacion = folder.path() + QLatin1Char('/');
    context.CarpetaTemporal = temporal + QLatin1Char('/');
    context.CarpetaHost = folder.hostFolder() + QLatin1Char('/');
    // The separators of the program's Spanish (Argentina) settings.
    context.SeparadorDecimal = QLatin1Char(',');
    context.SeparadorMiles = QLatin1Char('.');
    context.CuitInformante = m_key.CUIT;
    context.ApynInformante = options.taxpayer.name;
    context.BaseAplicacion = db.get();
    // m_key and the context are already set here, so key() holds the key even when no application
    // is registered.
    if (!options.registered)
        return ::testing::AssertionSuccess();

    if (auto headed = storeHeader(m_key, options.header); !headed)
        return headed;
    RecordingMessages messages;
    RegisterService applications(context, messages);
    const Outcome<std::optional<RegisterRow>> row = applications.find(m_key);
    // Fails if the lookup errs, finds no row, or select returns false.
    if (!row.ok() || !row.value() || !applications.select(*row.value()))
        return ::testing::AssertionFailure() << "the register does not select the application";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ActiveApplication::create() {
    return create(Options{});
}

::testing::AssertionResult ActiveApplication::storeHeader(Database& db, const ApplicationKey& key,
                                                          const Header& header) {
    if (db.run(QStringLiteral("INSERT INTO Cabecera (CUIT, NroExpediente, RgMEP, MarcaTC, Secuencia, "
                              "FechaPresentacion, NroVerificador, TipoInversion, MarcaPromovido, MarcaPyme, "
                              "MarcaExportador) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)"),
               key.values() + QVariantList{header.MarcaTC, header.Secuencia, header.FechaPresentacion,
                                           header.NroVerificador, header.TipoInversion, header.MarcaPromovido,
                                           header.MarcaPyme, header.MarcaExportador}))
        return ::testing::AssertionSuccess();
    // The failure carries the database's last error text.
    return ::testing::AssertionFailure() << db.lastError().toStdString();
}
