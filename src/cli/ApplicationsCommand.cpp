/*
 * Lists the taxpayer's applications from RegisterService, printing ten fields of each row as one
 * line. A read failure is reported as a failure and prints no rows.
 */
#include "cli/ApplicationsCommand.h"

#include "application/RegisterService.h"
#include "cli/CliSession.h"
#include "cli/ExitStatus.h"

#include <QCommandLineParser>

int ApplicationsCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    if (!arguments.positionalArguments().isEmpty())
        return session.usageError(QStringLiteral("uso: --cuit CUIT applications"));
    if (!session.applicationDatabase())
        return ExitStatus::Failure;
    const Outcome<QList<RegisterRow>> listing =
        RegisterService(session.context(), session.messages()).applications();
    if (!listing.ok())
        return session.failure(
            QStringLiteral("No se pueden leer las solicitudes: %1").arg(listing.message()));
    // Each line has these fields in this order: file number, resolution, sequence, check digit,
    // filing date, fuel type, promoted mark, investment type, SME and exporter marks.
    for (const RegisterRow& row : listing.value()) {
        session.printLine({row.NroExpediente, row.RgMEP, row.Secuencia, row.NroVerificador,
                           row.FechaPresentacion, row.MarcaTC, row.MarcaPromovido, row.TipoInversion,
                           row.MarcaPyme, row.MarcaExportador});
    }
    return ExitStatus::Done;
}
