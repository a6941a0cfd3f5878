/*
 * Runs every screen's and generation's checks over the stored application and gathers the findings
 * in screen order. Those checks are the register row, the generation warnings, each location, and
 * each operation header with the item screen it would open. The review reads and never writes. A
 * read error or a header check that fails ends the whole review as a Failure. A missing active
 * application is a Refusal. record later rewrites the findings table in one transaction.
 */
#include "filing/ApplicationReview.h"

#include "application/LocationService.h"
#include "application/Register.h"
#include "application/RegisterChecks.h"
#include "application/RegisterService.h"
#include "filing/GenerationFigures.h"
#include "operations/Amortization.h"
#include "operations/IdentifierLookups.h"
#include "operations/OperationHeaderHandOver.h"
#include "operations/OperationHeaderRules.h"
#include "operations/OperationItem.h"
#include "operations/OperationItemService.h"
#include "operations/StoredOperations.h"
#include "startup/ContextoTrabajo.h"
#include "startup/StartupRules.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/ReferenceData.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

#include <QRegularExpression>

#include <span>

namespace {

namespace F = OperationItemFields;
using Reason = GenerationWarnings::Reason;

// These are the subject names of findings that belong to no operation.
const QString kApplication = QStringLiteral("Solicitud");
const QString kLocation = QStringLiteral("Localización del proyecto");
// This is the length of each text piece record stores per row.
constexpr int kTextWidth = 255;  // DESC_ERR

// The caption of a field on its screen, by the object name a refusal gives. The same names stand for other
// fields on other screens (the item's Mercosur blocks bear the dispatch blocks' names), so each screen has
// its own list.
struct Caption {
    const char* field;
    const char* caption;
};

// This covers the register screen's fields. The Exp1 and Exp2 names share one caption because both
// are parts of the file number.
constexpr Caption kRegisterCaptions[] = {
    {RegisterFields::Combustible, "Tipo de Combustible"},
    {RegisterFields::Inversion, "Tipo de Inversión"},
    {RegisterFields::Promovido, "Marca de Proyecto Promovido"},
    {RegisterFields::NroRG, "N° Resolución Ministerial"},
    {RegisterFields::AnioRG, "Año de la Resolución Ministerial"},
    {RegisterFields::Secuencia, "Secuencia"},
    {RegisterFields::Exp1, "N° de Expediente"},
    {RegisterFields::Exp2, "N° de Expediente"},
    {RegisterFields::Exp3, "Año del N° de Expediente"},
    {RegisterFields::FechaPresentacion, "Fecha de Presentación del expediente"},
};

// These are the header screen's widget names, as the header rules name them in a refusal.
constexpr Caption kHeaderCaptions[] = {
    {"cmbTipoComprobante", "Tipo de Comprobante"},
    {"dteFechaComprobante", "Fecha"},
    {"dblPtoVenta", "Punto de Venta"},
    {"dblNroComprobante", "N° de Comprobante"},
    {"dblCuitEmisor", "CUIT del Emisor"},
    {"txtDenoEmisor", "Denominación del Emisor"},
    {"dblImpNetoTotal", "Importe Neto Gravado Total"},
    {"txtPEAnio", "Año del N° de Despacho"},
    {"txtPEAduana", "Aduana de Registro"},
    {"txtPETD", "Tipo de Destinación"},
    {"txtPENPE", "N° de Registro del Despacho"},
    {"txtPEDV", "Dígito Verificador del Despacho"},
    {"txtNroDeposito", "N° de Depósito"},
};

constexpr Caption kItemCaptions[] = {
    {F::Identificacion, "Identificación"},
    {F::Descripcion, "Descripción del Bien"},
    {F::Ncm1, "Nomenclador Común del Mercosur"},
    {F::Ncm2, "Nomenclador Común del Mercosur"},
    {F::Ncm3, "Nomenclador Común del Mercosur"},
    {F::Pais, "País de origen"},
    {F::Capitulo, "Posición Arancelaria"},
    {F::Subpartida, "Posición Arancelaria"},
    {F::Mercosur, "Posición Arancelaria"},
    {F::Sim, "Posición Arancelaria"},
    {F::Letra, "Posición Arancelaria"},
    {F::Item, "Item"},
    {F::Neto, "Importe Neto Gravado de IVA"},
    {F::Beneficio, "Beneficio Solicitado"},
    {F::TasaSin, "% de Amortización sin beneficio"},
    {F::TasaCon, "% de Amortización con beneficio"},
    {F::CuotaSin, "Cuota sin beneficio"},
    {F::CuotaCon, "Cuota con beneficio"},
    {F::Vida, "Vida Útil"},
    {F::Anios, "Años de amortización con beneficio"},
};

// A field without a caption keeps its name, so that nothing found is ever left unnamed.
QString captionOf(std::span<const Caption> captions, const QString& field) {
    // The search is linear and compares the object name exactly, so a name that differs only in
    // case falls through to the name itself.
    for (const Caption& caption : captions) {
        if (field == QLatin1String(caption.field))
            return QString::fromUtf8(caption.caption);
    }
    return field;
}

// This does the same search as captionOf, over the location screen's own control list.
QString locationCaption(const QString& control) {
    for (const LocationField& field : locationFields()) {
        if (control == QLatin1String(field.control))
            return QString::fromUtf8(field.caption);
    }
    return control;
}

// What each warning of the generation dialog is about.
ReviewFinding warningFinding(const GenerationWarnings::Warning& warning) {
    // Any reason not returned inside the switch, the two benefit reasons among them, ends with the
    // Beneficio Solicitado caption.
    switch (warning.reason) {
        case Reason::Location:
            return {kLocation, QString(), warning.text};
        case Reason::NoItems:
        case Reason::OperationWithoutItems:
        case Reason::TooManyItems:
            return {kApplication, QStringLiteral("Ítems"), warning.text};
        case Reason::NegativeBenefit:
        case Reason::ZeroBenefit:
            break;
    }
    return {kApplication, QStringLiteral("Beneficio Solicitado"), warning.text};
}

// The voucher types the voucher screen never shows (besides its own dispatches and deposits): the types
// without amounts, which only the import brings. Generation still counts them.
bool shownOnAScreen(const QString& tipo) {
    if (tipo == OperationHeaderKind::of(OperationKind::Dispatches).fixedType ||
        tipo == OperationHeaderKind::of(OperationKind::Deposits).fixedType)
        return true;
    return !OperationHeaderKind::of(OperationKind::Vouchers).typeValues().contains(tipo);
}

// The failure keeps its number, but it now names the operations as its origin and wraps the text
// in the review's own sentence.
Failure readFailure(const Failure& failure) {
    const QString what = QStringLiteral("las operaciones");
    return {failure.number, what,
            QStringLiteral("No se pudo leer %1 para revisar la solicitud: %2").arg(what, failure.text)};
}

}  // namespace

QStringList ReviewFinding::columns() const {
    // Each run of CR or LF, with the blanks on either side of it, becomes one space. For example,
    // "Falta\r\n  dato" gives "Falta dato".
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    QStringList texts;
    for (const QString& text : {operation, field, message})
        texts << QString(text).replace(breaks, QStringLiteral(" ")).trimmed();
    return texts;
}

ApplicationReview::ApplicationReview(const ContextoTrabajo& context, const Settings& settings,
                                     const QString& programFolder, QDate today)
    : m_context(context), m_settings(settings), m_programFolder(programFolder), m_today(today) {}

QString ApplicationReview::noFindings() {
    return QStringLiteral("La solicitud no tiene observaciones.");
}

Outcome<QList<ReviewFinding>> ApplicationReview::review() const {
    Database* db = m_context.BaseAplicacion;
    if (!db)
        return Failure{0, QStringLiteral("Aplicacion"),
                       QStringLiteral("La base de datos de la aplicación no está abierta.")};
    // The application is keyed by the taxpayer's CUIT and the active file and resolution numbers.
    // Every read below uses this key.
    const ApplicationKey key{m_context.CuitInformante, m_context.NroExpedienteActivo, m_context.RgMEPActivo};
    const ReferenceData reference(m_programFolder, m_settings.databasePassword);
    QList<ReviewFinding> found;

    // The register's accept checks over the stored header.
    const Outcome<std::optional<RegisterRow>> stored = RegisterService::stored(*db, key);
    if (!stored.ok())
        return stored.failure();
    // No stored row means there is no active application. That is a refusal, not a read failure.
    if (!stored.value())
        return Refusal{QStringLiteral("No se encuentra la solicitud activa."), QString()};
    // The register checks stop at their first failure, so the register adds at most one finding.
    if (const std::optional<Refusal> refusal =
            RegisterChecks::firstFailure(RegisterService::entryOf(*stored.value()), m_today))
        found << ReviewFinding{kApplication, captionOf(kRegisterCaptions, refusal->field), refusal->message};

    // The generation dialog's warnings: a missing location here, the rest about the whole at the end.
    const Outcome<GenerationFigures> figures = GenerationFigures::read(*db, key);
    if (!figures.ok())
        return figures.passOn<QList<ReviewFinding>>();
    // The warnings are computed once and used three ways. Location warnings come first, the
    // operations-without-items text is attached to each empty operation, and the rest go last.
    // When there are several OperationWithoutItems warnings, the last text is the one kept.
    const QList<GenerationWarnings::Warning> warnings = GenerationWarnings::all(figures.value());
    QString withoutItems;
    for (const GenerationWarnings::Warning& warning : warnings) {
        if (warning.reason == Reason::Location)
            found << warningFinding(warning);
        if (warning.reason == Reason::OperationWithoutItems)
            withoutItems = warning.text;
    }

    // The location screen's accept checks over each stored location.
    const LocationService locations(*db, reference, key);
    const Outcome<QList<Location>> rows = locations.read();
    if (!rows.ok())
        return rows.failure();
    for (const Location& row : rows.value()) {
        // A location may add several findings; every refusal the location service gives for that
        // row is listed.
        for (const Refusal& refusal : locations.findings(row))
            found << ReviewFinding{kLocation, locationCaption(refusal.field), refusal.message};
    }

    // The operation screens' checks over each stored operation and its items.
    const Outcome<QList<StoredOperation>> operations = StoredOperations::read(*db, key);
    // A failure to read the operations is rewrapped by readFailure. Other read failures pass
    // through as they are.
    if (!operations.ok())
        return readFailure(operations.failure());
    const Outcome<QStringList> identifications = reference.identifications();
    const Outcome<QStringList> countries = reference.countries();
    // Both reference lists are needed by every item, so either read failing stops the review
    // before any operation is checked. The reference file is named as the origin.
    for (const Outcome<QStringList>* read : {&identifications, &countries}) {
        if (!read->ok())
            return Failure{read->failure().number, QString::fromLatin1(ReferenceData::FileName),
                           read->failure().text};
    }
    const OperationHeaderContext headerContext = OperationHeaderContext::from(m_context);
    const OperationHeaderRules rules(reference, headerContext);
    const std::function<bool(const QString&)> cuitCheck =
        IdentifierChecks::hostCuitCheck(m_context.CarpetaHost, m_settings.databasePassword);
    // The item rules depend on whether the active investment type is a free one and on the
    // context's separators, so they are the same for every operation.
    const OperationItemService::EntryRules itemRules{Amortization::isFreeType(m_context.TipoInversionActivo),
                                                     m_context.SeparadorDecimal, m_context.SeparadorMiles};
    const QChar separator = m_context.SeparadorDecimal;

    for (const StoredOperation& operation : operations.value()) {
        const OperationHeader& header = operation.header;
        const OperationKind kind = OperationHeaderRules::kindOf(header.TipoComprobante);
        const QString name = StoredOperations::operationName(kind, header);
        // This runs before the type filter below, so an operation with no items gets this finding
        // even when its screens are skipped.
        if (operation.items.isEmpty() && !withoutItems.isEmpty())
            found << ReviewFinding{name, QStringLiteral("Ítems"), withoutItems};
        if (!shownOnAScreen(header.TipoComprobante))
            continue;

        const OperationHeaderEntry entry = OperationHeaderRules::entryOf(kind, header, separator);
        const OperationHeaderRules::Checked checked = rules.check(kind, entry);
        // A check that could not run ends the whole review. A check that refused is only a
        // finding.
        if (checked.verdict.failed())
            return checked.verdict.failure();
        if (checked.verdict.refused())
            found << ReviewFinding{name, captionOf(kHeaderCaptions, checked.verdict.refusal().field),
                                   checked.verdict.refusal().message};
        // The CUIT box's own test, which only warns on the screen.
        if (kind != OperationKind::Deposits && !entry.cuit.isEmpty() && !cuitCheck(entry.cuit))
            found << ReviewFinding{name, captionOf(kHeaderCaptions, QStringLiteral("dblCuitEmisor")),
                                   OperationHeaderRules::invalidCuit()};

        // The item screen, opened for the operation as its header screen hands it over.
        const OperationHeaderHandOver handOver = OperationHeaderHandOver::of(kind, header, headerContext);
        // The item screen opens with the same values the header screen would pass to it, so its
        // limits match the header.
        const Outcome<OperationItemOperation> opening = OperationItemOperation::open(
            handOver.pTdd, handOver.pNdd, handOver.pCuit, handOver.pTNG, reference, separator);
        if (!opening.ok()) {
            // A voucher type the tables lack is the header's finding already.
            if (!checked.verdict.refused())
                found << ReviewFinding{name, QString(), opening.message()};
            continue;
        }
        // The neto of every item is added to the sum, including items that had findings.
        double sum = 0;
        int ordinal = 0;
        for (const OperationItemRow& item : operation.items) {
            const OperationItemEntry typed = OperationItemService::entryOf(
                opening->kind, item, separator, identifications.value(), countries.value());
            // The ordinal starts at 1 for the first item of each operation.
            const QString itemTitle = StoredOperations::itemName(name, ++ordinal, item);
            for (const Refusal& refusal : OperationItemService::findings(opening.value(), itemRules, typed))
                found << ReviewFinding{itemTitle, captionOf(kItemCaptions, refusal.field), refusal.message};
            sum += item.neto;
        }
        // Leaving the item screen: the items may not add up to more than the operation's total.
        const OperationItemService::ExitCheck exit =
            OperationItemService::exitCheck(opening.value(), itemRules, sum);
        // This is one finding per operation when the item sum breaks the exit check, for example
        // items adding up to 1200 on a 1000 total.
        if (!exit.closes)
            found << ReviewFinding{name, captionOf(kItemCaptions, QString::fromLatin1(F::Neto)),
                                   exit.message};
    }

    // The warnings about the whole application come after every operation. The two reasons already
    // used above are left out.
    for (const GenerationWarnings::Warning& warning : warnings) {
        if (warning.reason != Reason::Location && warning.reason != Reason::OperationWithoutItems)
            found << warningFinding(warning);
    }
    return found;
}

Outcome<> ApplicationReview::record(Database& db, const QList<ReviewFinding>& findings) {
    // The lambda reads the database's last error at the moment it is called, so each failure
    // reports the step that just failed.
    const auto failed = [&db] {
        return Failure{db.lastErrorCode(), QStringLiteral("Tbl_Errores"),
                       QStringLiteral("No se pudieron guardar las observaciones para el informe: %1")
                           .arg(db.lastError())};
    };
    Transaction transaction(db);
    // The table is emptied inside the same transaction as the inserts, so old findings go only if
    // the new ones are written.
    if (!transaction.isActive() || !db.run(QStringLiteral("DELETE FROM Tbl_Errores")))
        return failed();
    Statement insert =
        db.prepare(QStringLiteral("INSERT INTO Tbl_Errores (NREG_ERR, DESC_ERR) VALUES (?1, ?2)"));
    if (!insert.isValid())
        return failed();
    int number = 0;
    for (const ReviewFinding& finding : findings) {
        ++number;
        const QStringList columns = finding.columns();
        // With a field the text reads "operation — field: message", and without one it reads
        // "operation: message". The separators mean the text is never empty, so each finding
        // writes at least one row.
        const QString text =
            columns.at(1).isEmpty()
                ? QStringLiteral("%1: %2").arg(columns.at(0), columns.at(2))
                : QStringLiteral("%1 — %2: %3").arg(columns.at(0), columns.at(1), columns.at(2));
        // A 600-character text gives three rows with the same number, of 255, 255 and 90
        // characters.
        for (qsizetype at = 0; at < text.size(); at += kTextWidth) {
            // The statement is reset before each row so it can be bound and run again.
            if (!insert.reset() || !insert.bind(1, number) || !insert.bind(2, text.mid(at, kTextWidth)) ||
                !insert.exec())
                return failed();
        }
    }
    if (!transaction.commit())
        return failed();
    return {};
}
