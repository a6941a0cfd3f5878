/*
 * Sets up each report kind of the runner as a ReportRequest for the report engine. kindOf looks a
 * code up in a fixed table, readHeader loads the active application's Cabecera row, and
 * headerFormulas and Estado turn that row and the working context into "name='value'" formulas.
 * makeRequest assembles template, formulas, row shaping, selection and sort. produce chains these
 * steps and, for the plan kind, first works out the amortization plan and fills it into the
 * request.
 */
#include "reports/ListingBuilder.h"

#include "operations/AmortizationPlan.h"
#include "operations/VoucherNumberText.h"
#include "platform/Settings.h"
#include "reports/PlanListing.h"
#include "reports/ReportRows.h"
#include "startup/ContextoTrabajo.h"
#include "startup/StartupRules.h"
#include "storage/ApplicationDatabase.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/Statement.h"

#include <QList>

namespace {

// Builds a formula assignment, e.g. ("MarcaPyme", "MARCA PYME: SI") gives MarcaPyme='MARCA PYME:
// SI'. The value is inserted as is, so an apostrophe inside it is not escaped.
QString formula(const QString& nombre, const QString& valor) {
    return nombre + QStringLiteral("='") + valor + QLatin1Char('\'');
}

// The table is built once, on the first call, and lives for the rest of the program, so the
// pointers that kindOf returns into it stay valid.
const QList<ReportKind>& kinds() {
    static const QList<ReportKind> lista = {
        {QStringLiteral("7"), QStringLiteral("listadoCptes.rpt"),
         QStringLiteral(
             "Detalle de los C.F. destinados a inversiones beneficiadas por Ley 48217 - Ganancias"),
         QStringLiteral("NombreSistema='DETALLE DE OPERACIONES'"), true},
        {QStringLiteral("766"), QStringLiteral("DetalleDI.rpt"),
         QStringLiteral("Detalle de los Despachos de Importación"),
         QStringLiteral("NombreSistema='DESPACHOS DE IMPORTACION'"), true},
        {QStringLiteral("767"), QStringLiteral("DetalleSE.rpt"),
         QStringLiteral("Detalle las Importaciones de Servicios"),
         QStringLiteral("NombreSistema='DETALLE DE IMPORTACION DE SERVICIOS'"), true},
        {QStringLiteral("777"), QStringLiteral("listadoSecretaria.rpt"),
         QStringLiteral(
             "Detalle de los C.F. destinados a inversiones beneficiadas por Ley 48217 - Ganancias"),
         QStringLiteral("NombreSistema='DETALLE DE OPERACIONES SOBRE LAS CUALES SOLICITA EL BENEFICIO'"),
         true},
        {QStringLiteral("17"), QStringLiteral("ReporteErrores.rpt"),
         QStringLiteral("Errores importación de la Operaciones"),
         formula(QStringLiteral("NombreSistema"), QStringLiteral("Nombre del archivo de importación: ") +
                                                      QString::fromUtf8(ListingBuilder::SystemTitle)),
         false},
        // The review's findings, kept in the import's table of errors, under the application's header.
        {QString::fromLatin1(ListingBuilder::KindReview), QStringLiteral("RevisionSolicitud.rpt"),
         QStringLiteral("Revisión de la solicitud"),
         QStringLiteral("NombreSistema='OBSERVACIONES DE LA REVISION DE LA SOLICITUD'"), true},
        {QString::fromLatin1(ListingBuilder::KindPlan), QStringLiteral("PlanAmortizacion.rpt"),
         QStringLiteral("Plan de amortización"),
         QStringLiteral("NombreSistema='PLAN DE AMORTIZACION ACELERADA E IMPUESTO DIFERIDO'"), true},
    };
    // Only kind "17" has withHeader false. makeRequest gives it the import file's name instead of
    // the header and state formulas.
    return lista;
}

// Only an exact "S" reads as SI. An empty mark, which a Cabecera row that was not found leaves,
// prints NO.
QString yesNo(const QString& marca) {
    return marca == QLatin1String("S") ? QStringLiteral("SI") : QStringLiteral("NO");
}

// yyyymmdd as dd/mm/yyyy; empty when shorter than 8 characters.
QString slashedDate(const QString& invertida) {
    // A shorter text would give a garbled date, so it prints empty instead.
    if (invertida.size() < 8)
        return {};
    // Positions follow yyyymmdd, e.g. "12345678" becomes "78/56/1234".
    return invertida.mid(6, 2) + QLatin1Char('/') + invertida.mid(4, 2) + QLatin1Char('/') +
           invertida.left(4);
}

// Splits the text into 3, 7 and 4 characters, e.g. 14 characters "AAABBBBBBBCCCC" become
// "AAA-BBBBBBB-CCCC". With fewer than 14 characters, the middle part and the right part overlap or
// come out short.
QString dashedFileNumber(const QString& expediente) {
    return expediente.left(3) + QLatin1Char('-') + expediente.mid(3, 7) + QLatin1Char('-') +
           expediente.right(4);
}

// "00" prints ORIGINAL; any other value, e.g. "02", prints "RECTIFICATIVA 02".
QString sequenceText(const QString& valor) {
    return valor == QLatin1String("00") ? QStringLiteral("ORIGINAL")
                                        : QStringLiteral("RECTIFICATIVA ") + valor;
}

// The listings of operations print a voucher's number as the screens show it; a dispatch's or a deposit's
// number is printed whole.
void showVoucherNumbers(ReportRows& rows) {
    // Both columns are looked up by their stored captions. If either is missing, the rows stay as
    // they are.
    const qsizetype type = rows.columns.indexOf(QStringLiteral("Tipo Comprobante"));
    const qsizetype number = rows.columns.indexOf(QStringLiteral("Nro_Comprobante"));
    if (type < 0 || number < 0)
        return;
    for (QVariantList& row : rows.rows) {
        // Types 66 and 67 keep their stored number; every other type goes through
        // shownVoucherNumber.
        const QString tipo = row.at(type).toString();
        if (tipo != QLatin1String("66") && tipo != QLatin1String("67"))
            row[number] = shownVoucherNumber(row.at(number).toString());
    }
}

bool listsOperations(const ReportKind& kind) {
    // Only these four kinds list operations, so only they get their voucher numbers reshaped in
    // makeRequest.
    return QStringList{"7", "766", "767", "777"}.contains(kind.code);
}

ApplicationKey activeKey(const ContextoTrabajo& contexto) {
    // The key's values are bound to the placeholders of ApplicationKey::condition(), both in
    // readHeader and as the 777 selection.
    return {contexto.CuitInformante, contexto.NroExpedienteActivo, contexto.RgMEPActivo};
}

}  // namespace

const ReportKind* ListingBuilder::kindOf(const QString& cTpro) {
    for (const ReportKind& t : kinds())
        if (t.code == cTpro)
            return &t;
    return nullptr;
}

// Only the first matching row is read. With no row, found stays false and the three texts stay
// empty.
ReportHeader ListingBuilder::readHeader(Database& aplicacion, const ContextoTrabajo& contexto) {
    ReportHeader cabecera;
    auto stmt = aplicacion.prepare(
        QStringLiteral("SELECT NroExpediente, MarcaPyme, MarcaExportador FROM Cabecera WHERE ") +
        ApplicationKey::condition());
    stmt.bindAll(activeKey(contexto).values());
    if (stmt.next()) {
        cabecera.found = true;
        cabecera.NroExpediente = stmt.text(0);
        cabecera.MarcaPyme = stmt.text(1);
        cabecera.MarcaExportador = stmt.text(2);
    }
    return cabecera;
}

// The order of this list is the order of formulas 1 to 8 after formula 0 in makeRequest. The
// formula named AgenteRetencion carries the exporter mark.
QStringList ListingBuilder::headerFormulas(const ContextoTrabajo& contexto, const ReportHeader& cabecera) {
    return {
        formula(QStringLiteral("CuitInformante"),
                QStringLiteral("CUIT INFORMANTE: ") + dashedCuit(contexto.CuitInformante)),
        formula(QStringLiteral("ApynInformante"), contexto.ApynInformante),
        formula(QStringLiteral("FechaPresentacion"),
                QStringLiteral("FECHA PRESENTACION: ") + slashedDate(contexto.FechaPresentacionActiva)),
        formula(QStringLiteral("AgenteRetencion"),
                QStringLiteral("MARCA EXPORTADOR:: ") + yesNo(cabecera.MarcaExportador)),
        formula(QStringLiteral("MarcaPyme"), QStringLiteral("MARCA PYME: ") + yesNo(cabecera.MarcaPyme)),
        formula(QStringLiteral("NroExpediente"),
                QStringLiteral("N° DE EXPEDIENTE: ") + dashedFileNumber(cabecera.NroExpediente)),
        formula(QStringLiteral("rgMEP"), QStringLiteral("N° RESOLUCION MINISTERIAL: ") +
                                             contexto.RgMEPActivo.left(4) + QLatin1Char('-') +
                                             contexto.RgMEPActivo.right(4)),
        formula(QStringLiteral("Secuencia"),
                QStringLiteral("SECUENCIA: ") + sequenceText(contexto.SecuenciaActiva)),
    };
}

// The draft check compares the exact text "000000". Any other text is shown as the number read
// from it.
QString ListingBuilder::Estado(const QString& nroVerificador) {
    if (nroVerificador == QLatin1String("000000"))
        return QStringLiteral("Estado='BORRADOR'");
    bool numero = false;
    // Surrounding blanks are ignored when reading the number, so " 4711" reads as 4711.
    const qint64 valor = nroVerificador.trimmed().toLongLong(&numero);
    // A numeric value is re-padded to six digits, e.g. 4711 becomes "004711". Text that is not a
    // number is printed as it came.
    const QString texto = numero ? QStringLiteral("%1").arg(valor, 6, 10, QLatin1Char('0')) : nroVerificador;
    return formula(QStringLiteral("Estado"), QStringLiteral("N° VERIFICADOR: ") + texto + QLatin1Char(' '));
}

ReportRequest ListingBuilder::makeRequest(const ListingOrder& pedido, const ContextoTrabajo& contexto,
                                          const ReportHeader& cabecera, const Settings& settings) {
    // The connection fields are filled before the kind lookup, so even an unknown kind's request
    // carries the data file, password and separators.
    ReportRequest request;
    request.templateFolder = contexto.CarpetaAplicacion;
    request.dataFile = ApplicationDatabase::pathIn(contexto.CarpetaAplicacion);
    request.password = settings.databasePassword;
    request.decimalSeparator = contexto.SeparadorDecimal;
    request.thousandsSeparator = contexto.SeparadorMiles;
    // The caller's title is kept only when the code is not a kind; a known kind replaces it with
    // its window title.
    request.title = pedido.cTitulo;
    const ReportKind* kind = kindOf(pedido.cTpro);
    if (!kind)
        return request;
    request.templateName = kind->templateName;
    request.title = kind->windowTitle;
    request.formulas << kind->formula0;
    if (!kind->withHeader) {
        // Kind "17" has no header. Its second formula names the import file that ListingOrder
        // carries in cCuit.
        request.formulas << formula(QStringLiteral("NombreArchivo"), pedido.cCuit);
        return request;
    }
    // The empty string takes slot 9, so that the state formula pushed next lands at index 10.
    request.formulas << headerFormulas(contexto, cabecera) << QString();
    if (listsOperations(*kind))
        request.shapeRows = showVoucherNumbers;
    if (kind->code == QLatin1String("777")) {
        request.formulas << Estado(contexto.NroVerificadorActivo);
        // The Secretariat's listing is sorted on Item and limited to the active application's rows
        // by CUIT, file number and resolution.
        request.sort = {{QStringLiteral("Item"), true}};
        const ApplicationKey clave = activeKey(contexto);
        request.selection = {{QStringLiteral("CUIT"), clave.CUIT},
                             {QStringLiteral("NroExpediente"), clave.NroExpediente},
                             {QStringLiteral("RgMEP"), clave.RgMEP}};
    } else {
        // Other header kinds still fill slot 10, with an empty state.
        request.formulas << QStringLiteral("Estado=''");
    }
    return request;
}

ProducedReport ListingBuilder::produce(const ListingOrder& pedido, const ContextoTrabajo& contexto,
                                       Database& aplicacion, const Settings& settings,
                                       const std::function<bool()>& progreso) {
    // The header is read only for kinds that print it. Unknown codes and kind "17" get an empty
    // ReportHeader.
    const ReportKind* kind = kindOf(pedido.cTpro);
    const ReportHeader cabecera =
        kind && kind->withHeader ? readHeader(aplicacion, contexto) : ReportHeader{};
    ReportRequest request = makeRequest(pedido, contexto, cabecera, settings);
    request.progress = progreso;
    // The plan kind's rows come from the computed plan, not from a stored table. A failure to
    // compute it is reported as CannotOpenDatabase with the plan's own origin and message.
    if (kind && kind->code == QLatin1String(KindPlan)) {
        const Outcome<AmortizationPlan> plan = AmortizationPlan::ofApplication(aplicacion, contexto);
        if (!plan.ok())
            return Failure{ReportCode::CannotOpenDatabase, plan.failure().origin, plan.message()};
        PlanListing::fill(request, plan.value());
    }
    return ReportEngine::produce(request);
}
