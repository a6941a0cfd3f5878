#pragma once

#include <QString>

class Database;

// The one process-wide working context: the taxpayer part is filled at start-up, the active-application
// part by the register. Services take what they need from it as arguments.
struct ContextoTrabajo {
    // Taxpayer part.
    QString CarpetaAplicacion;  // program folder with its trailing separator
    QString CarpetaTemporal;
    QString CarpetaHost;  // the program folder's parent, or the user's data folder (DataFolder::hostFolderOf)
    QChar SeparadorDecimal = QLatin1Char('.');
    QChar SeparadorMiles = QLatin1Char(',');
    double CuitInformante = 0;
    QString ApynInformante;
    qint32 NroContrib = 0;
    QString MesCierre = QStringLiteral("01");
    QString DomicilioFiscal;
    QString helpFile;  // the program's help file, CarpetaAplicacion + "LEY48217Gan.Hlp"

    // Owned by the main window for the whole run.
    Database* BaseAplicacion = nullptr;

    // Active-application part.
    QString NroExpedienteActivo;
    QString RgMEPActivo;
    QString SecuenciaActiva;
    QString FechaPresentacionActiva;  // yyyymmdd
    QString TipoInversionActivo;
    QString NroVerificadorActivo;
    QString NroPresentacion;
    QString CondicionActiva;
    QString ArchivoPresentacion;

    static ContextoTrabajo& instance();
};
