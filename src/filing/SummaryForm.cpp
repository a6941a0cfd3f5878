/*
 * Fills and prints the summary form. readSource gathers the active application's file number,
 * exporter and SME marks and fuel-type entry, plus the program version and folder text. formulas
 * turns the context, the summary values and that source into formula lines. reportRequest names
 * the template, the data file and the separators. printForm runs these in order and hands the
 * produced report to the output. ImprimoResumen wraps this with status texts and shows any
 * failure, answering only whether the form printed.
 */
#include "filing/SummaryForm.h"

#include "mainwindow/MainWindowVersion.h"
#include "operations/AmortizationText.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "reports/ListingBuilder.h"
#include "reports/RenderedReport.h"
#include "startup/ContextoTrabajo.h"
#include "startup/StartupRules.h"
#include "storage/ApplicationDatabase.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/ReferenceData.h"

#include <cmath>

namespace {

// Example: formula("c_MarcaPyme", "SI") gives c_MarcaPyme='SI'.
QString formula(const char* name, const QString& value) {
    return QLatin1String(name) + QStringLiteral("='") + value + QLatin1Char('\'');
}

// "######": a whole number without leading zeros.
QString wholeNumber(double value) {
    // Rounds before the cast: 12.6 gives "13" and -0.4 gives "0".
    return QString::number(qint64(std::llround(value)));
}

// "#,###0": a whole number with its thousands grouped.
QString groupedWholeNumber(double value, const ContextoTrabajo& c) {
    // Rounds first so the fraction is zero, then cuts the text at its last decimal separator:
    // 12345.6 becomes 12346 with its thousands grouped. A text without a decimal separator is kept
    // whole, because left() with -1 returns the entire string.
    const QString text =
        AmortizationText::groupedText(std::round(value), c.SeparadorDecimal, c.SeparadorMiles);
    return text.left(text.lastIndexOf(c.SeparadorDecimal));
}

QString amount(double value, const ContextoTrabajo& c) {
    return AmortizationText::groupedText(value, c.SeparadorDecimal, c.SeparadorMiles);
}

// Only the exact mark S gives SI; any other mark, empty included, gives NO.
QString yesNo(const QString& mark) {
    return mark == QLatin1String("S") ? QStringLiteral("SI") : QStringLiteral("NO");
}

// Example: zeroPadded(7, 3) gives "007".
QString zeroPadded(int n, int width) {
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

// The working context's filing date (yyyymmdd) as dd/mm/yyyy; empty when it is shorter than 8 characters.
QString shownDate(const QString& date) {
    if (date.size() < 8)
        return {};
    // Takes characters 7–8, 5–6 and 1–4; any characters after the eighth are ignored.
    return QStringList{date.mid(6, 2), date.mid(4, 2), date.left(4)}.join(QLatin1Char('/'));
}

// The fuel-type entry whose code is the stored mark; the mark alone when the list has none.
QString fuelTypeEntry(const ContextoTrabajo& context, const Settings& settings, const QString& mark) {
    // Opened on each call. If the list cannot be read, the loop runs over an empty list and the
    // mark itself is returned.
    const ReferenceData reference(context.CarpetaAplicacion, settings.databasePassword);
    const Outcome<QStringList> types = reference.fuelTypes();
    for (const QString& entry : types.ok() ? types.value() : QStringList()) {
        // Compares only the text before the first '-' with the mark, and returns the whole entry.
        if (entry.section(QLatin1Char('-'), 0, 0) == mark)
            return entry;
    }
    return mark;
}

}  // namespace

QStringList SummaryForm::formulas(const ContextoTrabajo& c, const SummaryData& d, const Source& f) {
    // n is the file's item records, with vouchers, dispatches and services together. Registro1 and
    // Registro3 are one each, so Registro5 is every record: 10 items and 2 locations give 14.
    const double n = d.nCant1 + d.nCant2 + d.nCant3;
    const QString& exp = f.NroExpediente;
    QStringList list;
    // RgMEP is shown as its first four characters, a slash and its last four. The empty entry
    // after it keeps one formula slot blank. Sequence "00" reads ORIGINAL, and any other reads
    // RECTIFICATIVA followed by the sequence. The file number is cut 3-7-4 with dashes.
    // Responsable_Apyn is written by hand, with a blank after its '='.
    list << formula("c_CuitInformante", dashedCuit(c.CuitInformante))
         << formula("c_MarcaRegimen", f.fuelEntry.trimmed())
         << formula("c_RgMEP", c.RgMEPActivo.left(4) + QLatin1Char('/') + c.RgMEPActivo.right(4)) << QString()
         << formula("c_Secuencia", c.SecuenciaActiva == QLatin1String("00")
                                       ? QStringLiteral("ORIGINAL")
                                       : QStringLiteral("RECTIFICATIVA ") + c.SecuenciaActiva)
         << formula("c_NroExpediente",
                    exp.left(3) + QLatin1Char('-') + exp.mid(3, 7) + QLatin1Char('-') + exp.right(4))
         << formula("c_FechaPresentacion", shownDate(c.FechaPresentacionActiva))
         << formula("NroVerificador", c.NroVerificadorActivo)
         << formula("c_AgenteRetencion", yesNo(f.MarcaExportador))
         << formula("c_MarcaPyme", yesNo(f.MarcaPyme)) << QStringLiteral("Establecimiento='00'")
         << QStringLiteral("Version = 'BETA %1.%2.%3'")
                .arg(zeroPadded(f.majorVersion, 2), zeroPadded(f.minorVersion, 2), zeroPadded(f.revision, 3))
         << formula("NombreAplicativo", QString::fromUtf8(ListingBuilder::SystemTitle))
         << formula("ApellidoyNombres",
                    QStringLiteral("Apellido y Nombre o Denominación: ") + c.ApynInformante.toUpper())
         << formula("Domicilio", QStringLiteral("Domicilio Fiscal: ") + c.DomicilioFiscal.toUpper())
         << formula("Registro1", wholeNumber(1)) << formula("Registro2", wholeNumber(n))
         << formula("Registro3", wholeNumber(1)) << formula("Registro5", wholeNumber(n + d.locations + 2))
         << formula("Descripcion1", groupedWholeNumber(d.nCant1, c))
         << formula("Contenido1", amount(d.nIVA1, c))
         << formula("Descripcion2",
                    QStringLiteral("DESPACHOS DE IMPORTACION: ") + groupedWholeNumber(d.nCant2, c))
         << formula("Contenido2", amount(d.nIVA2, c))
         << formula("Descripcion4",
                    QStringLiteral("IMPORTACION DE SERVICIOS: ") + groupedWholeNumber(d.nCant3, c))
         << formula("Contenido4", amount(d.nIVA3, c))
         << formula("Descripcion3", QStringLiteral("Nombre del archivo generado: ") + f.folder +
                                        c.ArchivoPresentacion.trimmed())
         << formula("Responsable_Cuit", QStringLiteral("TIPO DOCUMENTO: ") + d.cTipoDoc +
                                            QStringLiteral("   - NRO.: ") + d.cCuitResp)
         << QStringLiteral("Responsable_Apyn= 'APELLIDO Y NOMBRE O DENOMINACION: ") + d.cApynResp.toUpper() +
                QLatin1Char('\'')
         << formula("Responsable_Cargo", QStringLiteral("CARGO: ") + d.cCargoResp.toUpper());
    // Padded with empty entries up to Formulas, so the report always gets at least that many
    // lines.
    while (list.size() < Formulas)
        list << QString();
    return list;
}

Outcome<SummaryForm::Source> SummaryForm::readSource(const ContextoTrabajo& context, const Settings& settings,
                                                     const QString& folder) {
    const QString origin = QStringLiteral("Cabecera");
    Source source;
    source.folder = folder;
    source.majorVersion = MainWindowVersion::majorVersion();
    source.minorVersion = MainWindowVersion::minorVersion();
    source.revision = MainWindowVersion::revision();
    // Number 0: the text alone tells this failure.
    if (!context.BaseAplicacion)
        return Failure{0, origin, QStringLiteral("La base de datos no está abierta.")};
    Database& db = *context.BaseAplicacion;
    const ReportHeader header = ListingBuilder::readHeader(db, context);
    const QVariant mark =
        db.scalar(QStringLiteral("SELECT MarcaTC FROM Cabecera WHERE ") + ApplicationKey::condition(),
                  {context.CuitInformante, context.NroExpedienteActivo, context.RgMEPActivo});
    // Both the report header and the MarcaTC query must find the active application. failureOf
    // pairs the database's error with this text, and the origin is then set to Cabecera.
    if (!header.found || !mark.isValid()) {
        Failure failure = failureOf(db, QStringLiteral("No se encuentra la solicitud activa."));
        failure.origin = origin;
        return failure;
    }
    source.NroExpediente = header.NroExpediente;
    source.MarcaExportador = header.MarcaExportador;
    source.MarcaPyme = header.MarcaPyme;
    source.fuelEntry = fuelTypeEntry(context, settings, mark.toString());
    return source;
}

ReportRequest SummaryForm::reportRequest(const ContextoTrabajo& context, const Settings& settings,
                                         const QStringList& formulas) {
    ReportRequest request;
    // The template and the application database are both taken from the application folder; the
    // database is opened with the settings' password.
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

namespace {

// The form filled and handed to the output; the refusal or failure of whichever step stopped it.
Outcome<> printForm(const ContextoTrabajo& context, const Settings& settings, const SummaryData& summary,
                    const QString& folder, const SummaryForm::Output& output) {
    // Any failure reading the source becomes ReportCode::CannotOpenDatabase, keeping its origin
    // and message. A refusal passes on unchanged.
    const Outcome<SummaryForm::Source> source = SummaryForm::readSource(context, settings, folder);
    if (source.failed())
        return Failure{ReportCode::CannotOpenDatabase, source.failure().origin, source.message()};
    if (!source.ok())
        return source.passOn<Done>();
    const ProducedReport form = ReportEngine::produce(SummaryForm::reportRequest(
        context, settings, SummaryForm::formulas(context, summary, source.value())));
    if (!form.ok())
        return form.passOn<Done>();
    return output(*form.value());
}

}  // namespace

bool SummaryForm::ImprimoResumen(const ContextoTrabajo& context, const Settings& settings,
                                 const SummaryData& summary, const QString& folder, Messages& messages,
                                 const Output& output, const Status& status) {
    if (status)
        status(QStringLiteral("Imprimiendo formulario resúmen ..."));
    const Outcome<> printed = printForm(context, settings, summary, folder, output);
    if (!printed.ok()) {
        // A refusal has no number and shows as 0 with its own text. A failure shows its number,
        // with ReportCode's text for that number when there is one and the outcome's message
        // otherwise.
        const int code = printed.failed() ? printed.failure().number : 0;
        const QString text =
            ReportCode::message(code).isEmpty() ? printed.message() : ReportCode::message(code);
        messages.MuestroError(QStringLiteral("%1 - %2").arg(code).arg(text));
    }
    // The status line is cleared whether or not the form printed. Media output goes on whatever
    // this returns.
    if (status)
        status(QString());
    return printed.ok();
}
