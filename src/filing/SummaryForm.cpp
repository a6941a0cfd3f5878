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
    const QString texto = AmortizationText::conMiles(std::round(valor), c.SeparadorDecimal, c.SeparadorMiles);
    return texto.left(texto.lastIndexOf(c.SeparadorDecimal));
}

QString importe(double valor, const ContextoTrabajo& c) {
    return AmortizationText::conMiles(valor, c.SeparadorDecimal, c.SeparadorMiles);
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
QString entradaCombustible(const ContextoTrabajo& contexto, const Settings& settings, const QString& marca) {
    const ReferenceData referencias(contexto.CarpetaAplicacion, settings);
    const ReferenceData::Entries tipos = referencias.fuelTypes();
    for (const QString& entrada : tipos.entries) {
        if (entrada.section(QLatin1Char('-'), 0, 0) == marca)
            return entrada;
    }
    return marca;
}

}  // namespace

QStringList SummaryForm::formulas(const ContextoTrabajo& c, const DatosResumen& d, const Fuente& f) {
    const double n = d.nCant1 + d.nCant2 + d.nCant3;
    const QString& exp = f.NroExpediente;
    QStringList lista;
    lista
        << formula("c_CuitInformante", CuitConGuiones(c.CuitInformante))
        << formula("c_MarcaRegimen", f.marcaRegimen.trimmed())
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
               .arg(dosDigitos(f.versionMayor, 2), dosDigitos(f.versionMenor, 2), dosDigitos(f.revision, 3))
        << formula("NombreAplicativo", QString::fromUtf8(ListingBuilder::SystemTitle))
        << formula("ApellidoyNombres",
                   QStringLiteral("Apellido y Nombre o Denominación: ") + c.ApynInformante.toUpper())
        << formula("Domicilio", QStringLiteral("Domicilio Fiscal: ") + c.DomicilioFiscal.toUpper())
        << formula("Registro1", entero(1)) << formula("Registro2", entero(n))
        << formula("Registro3", entero(1)) << formula("Registro5", entero(n + d.localizaciones + 2))
        << formula("Descripcion1", enteroConMiles(d.nCant1, c)) << formula("Contenido1", importe(d.nIVA1, c))
        << formula("Descripcion2", QStringLiteral("DESPACHOS DE IMPORTACION: ") + enteroConMiles(d.nCant2, c))
        << formula("Contenido2", importe(d.nIVA2, c))
        << formula("Descripcion4", QStringLiteral("IMPORTACION DE SERVICIOS: ") + enteroConMiles(d.nCant3, c))
        << formula("Contenido4", importe(d.nIVA3, c))
        << formula("Descripcion3", QStringLiteral("Nombre del archivo generado: ") + f.carpeta +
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

Outcome<SummaryForm::Fuente> SummaryForm::leoFuente(const ContextoTrabajo& contexto, const Settings& settings,
                                                    const QString& carpeta) {
    const QString origin = QStringLiteral("Cabecera");
    Fuente fuente;
    fuente.carpeta = carpeta;
    fuente.versionMayor = MainWindowVersion::majorVersion();
    fuente.versionMenor = MainWindowVersion::minorVersion();
    fuente.revision = MainWindowVersion::revision();
    if (!contexto.BaseAplicacion)
        return Failure{0, origin, QStringLiteral("La base de datos no está abierta.")};
    Database& db = *contexto.BaseAplicacion;
    const ReportHeader cabecera = ListingBuilder::readHeader(db, contexto);
    const QVariant marca =
        db.scalar(QStringLiteral("SELECT MarcaTC FROM Cabecera WHERE ") + ApplicationKey::condition(),
                  {contexto.CuitInformante, contexto.NroExpedienteActivo, contexto.RgMEPActivo});
    if (!cabecera.found || !marca.isValid())
        return Failure{db.lastErrorCode(), origin,
                       db.lastError().isEmpty() ? QStringLiteral("No se encuentra la solicitud activa.")
                                                : db.lastError()};
    fuente.NroExpediente = cabecera.NroExpediente;
    fuente.MarcaExportador = cabecera.MarcaExportador;
    fuente.MarcaPyme = cabecera.MarcaPyme;
    fuente.marcaRegimen = entradaCombustible(contexto, settings, marca.toString());
    return fuente;
}

ReportRequest SummaryForm::pedido(const ContextoTrabajo& contexto, const Settings& settings,
                                  const QStringList& formulas) {
    ReportRequest request;
    request.templateFolder = contexto.CarpetaAplicacion;
    request.templateName = QString::fromLatin1(Plantilla);
    request.dataFile = ApplicationDatabase::pathIn(contexto.CarpetaAplicacion);
    request.password = settings.databasePassword;
    request.title = QStringLiteral("Formulario resúmen");
    request.formulas = formulas;
    request.decimalSeparator = contexto.SeparadorDecimal;
    request.thousandsSeparator = contexto.SeparadorMiles;
    return request;
}

bool SummaryForm::ImprimoResumen(const ContextoTrabajo& contexto, const Settings& settings,
                                 const DatosResumen& datos, const QString& carpeta, Messages& messages,
                                 const Salida& salida, const Estado& estado) {
    if (estado)
        estado(QStringLiteral("Imprimiendo formulario resúmen ..."));
    ReportResult resultado;
    const Outcome<Fuente> fuente = leoFuente(contexto, settings, carpeta);
    if (!fuente.ok()) {
        resultado = ReportResult::failure(ReportCode::CannotOpenDatabase, fuente.message());
    } else {
        const ProducedReport producido =
            ReportEngine::produce(pedido(contexto, settings, formulas(contexto, datos, fuente.value())));
        resultado = producido.report ? salida(*producido.report) : producido.result;
    }
    if (!resultado.succeeded()) {
        const QString texto = resultado.message().isEmpty() ? resultado.detail : resultado.message();
        messages.MuestroError(QStringLiteral("%1 - %2").arg(resultado.code).arg(texto));
    }
    if (estado)
        estado(QString());
    return resultado.succeeded();
}
