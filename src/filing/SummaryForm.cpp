#include "filing/SummaryForm.h"

#include "operations/AmortizationText.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "reports/ListingBuilder.h"
#include "reports/RenderedReport.h"
#include "shell/MainWindowVersion.h"
#include "startup/ContextoTrabajo.h"
#include "startup/StartupRules.h"
#include "storage/ApplicationDatabase.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/ReferenceData.h"

#include <cmath>

namespace {

QString formula(const char* nombre, const QString& valor) {
    return QLatin1String(nombre) + QStringLiteral("='") + valor + QLatin1Char('\'');
}

// "######": a whole number without leading zeros.
QString entero(double valor) {
    return QString::number(qint64(std::llround(valor)));
}

// "#,###0": a whole number with its thousands grouped.
QString enteroConMiles(double valor, const ContextoTrabajo& c) {
    const QString text =
        AmortizationText::groupedText(std::round(valor), c.SeparadorDecimal, c.SeparadorMiles);
    return text.left(text.lastIndexOf(c.SeparadorDecimal));
}

QString importe(double valor, const ContextoTrabajo& c) {
    return AmortizationText::groupedText(valor, c.SeparadorDecimal, c.SeparadorMiles);
}

QString siNo(const QString& marca) {
    return marca == QLatin1String("S") ? QStringLiteral("SI") : QStringLiteral("NO");
}

QString dosDigitos(int n, int ancho) {
    return QStringLiteral("%1").arg(n, ancho, 10, QLatin1Char('0'));
}

// The working context's filing date (yyyymmdd) as dd/mm/yyyy; empty when it is shorter than 8 characters.
QString fechaMostrada(const QString& fecha) {
    if (fecha.size() < 8)
        return {};
    return QStringList{fecha.mid(6, 2), fecha.mid(4, 2), fecha.left(4)}.join(QLatin1Char('/'));
}

// The fuel-type entry whose code is the stored mark; the mark alone when the list has none.
QString entradaCombustible(const ContextoTrabajo& context, const Settings& settings, const QString& marca) {
    const ReferenceData referencias(context.CarpetaAplicacion, settings.databasePassword);
    const Outcome<QStringList> tipos = referencias.fuelTypes();
    for (const QString& entrada : tipos.ok() ? tipos.value() : QStringList()) {
        if (entrada.section(QLatin1Char('-'), 0, 0) == marca)
            return entrada;
    }
    return marca;
}

}  // namespace

QStringList SummaryForm::formulas(const ContextoTrabajo& c, const SummaryData& d, const Source& f) {
    const double n = d.nCant1 + d.nCant2 + d.nCant3;
    const QString& exp = f.NroExpediente;
    QStringList lista;
    lista
        << formula("c_CuitInformante", dashedCuit(c.CuitInformante))
        << formula("c_MarcaRegimen", f.fuelEntry.trimmed())
        << formula("c_RgMEP", c.RgMEPActivo.left(4) + QLatin1Char('/') + c.RgMEPActivo.right(4)) << QString()
        << formula("c_Secuencia", c.SecuenciaActiva == QLatin1String("00")
                                      ? QStringLiteral("ORIGINAL")
                                      : QStringLiteral("RECTIFICATIVA ") + c.SecuenciaActiva)
        << formula("c_NroExpediente",
                   exp.left(3) + QLatin1Char('-') + exp.mid(3, 7) + QLatin1Char('-') + exp.right(4))
        << formula("c_FechaPresentacion", fechaMostrada(c.FechaPresentacionActiva))
        << formula("NroVerificador", c.NroVerificadorActivo)
        << formula("c_AgenteRetencion", siNo(f.MarcaExportador)) << formula("c_MarcaPyme", siNo(f.MarcaPyme))
        << QStringLiteral("Establecimiento='00'")
        << QStringLiteral("Version = 'BETA %1.%2.%3'")
               .arg(dosDigitos(f.majorVersion, 2), dosDigitos(f.minorVersion, 2), dosDigitos(f.revision, 3))
        << formula("NombreAplicativo", QString::fromUtf8(ListingBuilder::SystemTitle))
        << formula("ApellidoyNombres",
                   QStringLiteral("Apellido y Nombre o Denominación: ") + c.ApynInformante.toUpper())
        << formula("Domicilio", QStringLiteral("Domicilio Fiscal: ") + c.DomicilioFiscal.toUpper())
        << formula("Registro1", entero(1)) << formula("Registro2", entero(n))
        << formula("Registro3", entero(1)) << formula("Registro5", entero(n + d.locations + 2))
        << formula("Descripcion1", enteroConMiles(d.nCant1, c)) << formula("Contenido1", importe(d.nIVA1, c))
        << formula("Descripcion2", QStringLiteral("DESPACHOS DE IMPORTACION: ") + enteroConMiles(d.nCant2, c))
        << formula("Contenido2", importe(d.nIVA2, c))
        << formula("Descripcion4", QStringLiteral("IMPORTACION DE SERVICIOS: ") + enteroConMiles(d.nCant3, c))
        << formula("Contenido4", importe(d.nIVA3, c))
        << formula("Descripcion3", QStringLiteral("Nombre del archivo generado: ") + f.folder +
                                       c.ArchivoPresentacion.trimmed())
        << formula("Responsable_Cuit", QStringLiteral("TIPO DOCUMENTO: ") + d.cTipoDoc +
                                           QStringLiteral("   - NRO.: ") + d.cCuitResp)
        << QStringLiteral("Responsable_Apyn= 'APELLIDO Y NOMBRE O DENOMINACION: ") + d.cApynResp.toUpper() +
               QLatin1Char('\'')
        << formula("Responsable_Cargo", QStringLiteral("CARGO: ") + d.cCargoResp.toUpper());
    while (lista.size() < Formulas)
        lista << QString();
    return lista;
}

Outcome<SummaryForm::Source> SummaryForm::readSource(const ContextoTrabajo& context, const Settings& settings,
                                                     const QString& folder) {
    const QString origin = QStringLiteral("Cabecera");
    Source source;
    source.folder = folder;
    source.majorVersion = MainWindowVersion::majorVersion();
    source.minorVersion = MainWindowVersion::minorVersion();
    source.revision = MainWindowVersion::revision();
    if (!context.BaseAplicacion)
        return Failure{0, origin, QStringLiteral("La base de datos no está abierta.")};
    Database& db = *context.BaseAplicacion;
    const ReportHeader cabecera = ListingBuilder::readHeader(db, context);
    const QVariant marca =
        db.scalar(QStringLiteral("SELECT MarcaTC FROM Cabecera WHERE ") + ApplicationKey::condition(),
                  {context.CuitInformante, context.NroExpedienteActivo, context.RgMEPActivo});
    if (!cabecera.found || !marca.isValid())
        return Failure{db.lastErrorCode(), origin,
                       db.lastError().isEmpty() ? QStringLiteral("No se encuentra la solicitud activa.")
                                                : db.lastError()};
    source.NroExpediente = cabecera.NroExpediente;
    source.MarcaExportador = cabecera.MarcaExportador;
    source.MarcaPyme = cabecera.MarcaPyme;
    source.fuelEntry = entradaCombustible(context, settings, marca.toString());
    return source;
}

ReportRequest SummaryForm::reportRequest(const ContextoTrabajo& context, const Settings& settings,
                                         const QStringList& formulas) {
    ReportRequest request;
    request.templateFolder = context.CarpetaAplicacion;
    request.templateName = QString::fromLatin1(Template);
    request.dataFile = ApplicationDatabase::pathIn(context.CarpetaAplicacion);
    request.password = settings.databasePassword;
    request.title = QStringLiteral("Formulario resúmen");
    request.formulas = formulas;
    request.decimalSeparator = context.SeparadorDecimal;
    request.thousandsSeparator = context.SeparadorMiles;
    return request;
}

bool SummaryForm::ImprimoResumen(const ContextoTrabajo& context, const Settings& settings,
                                 const SummaryData& summary, const QString& folder, Messages& messages,
                                 const Output& output, const Status& status) {
    if (status)
        status(QStringLiteral("Imprimiendo formulario resúmen ..."));
    ReportResult resultado;
    const Outcome<Source> source = readSource(context, settings, folder);
    if (!source.ok()) {
        resultado = ReportResult::failure(ReportCode::CannotOpenDatabase, source.message());
    } else {
        const ProducedReport producido = ReportEngine::produce(
            reportRequest(context, settings, formulas(context, summary, source.value())));
        resultado = producido.report ? output(*producido.report) : producido.result;
    }
    if (!resultado.succeeded()) {
        const QString text = resultado.message().isEmpty() ? resultado.detail : resultado.message();
        messages.MuestroError(QStringLiteral("%1 - %2").arg(resultado.code).arg(text));
    }
    if (status)
        status(QString());
    return resultado.succeeded();
}
