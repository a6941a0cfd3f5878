/*
 * Keeps one operation's items in the Rubro7Det table of the application database, each query
 * scoped by the application key and the operation. open checks that the database is open, builds
 * the operation and reads the reference lists. accept then runs withZeros, the kind's field
 * checks, the amortization chain, the duplicate test and store, in that order, stopping at the
 * first refusal or failure and handing back the entry as the checks left it. Every query starts
 * with itemsCondition, whose key and operation parameters take ?1 onward, so identity and update
 * parameters are numbered after itemsValues. entryOf and fieldTexts turn a listed row back into
 * entry texts, and checkLeaving compares the stored net total with the header total.
 */
#include "operations/OperationItemService.h"

#include "operations/Amortization.h"
#include "operations/AmortizationChain.h"
#include "operations/AmortizationText.h"
#include "operations/OperationItem.h"
#include "operations/OperationItemChecks.h"
#include "platform/Settings.h"
#include "shell/TextRules.h"
#include "startup/ContextoTrabajo.h"
#include "storage/Database.h"
#include "storage/ReferenceData.h"
#include "storage/SqlText.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

namespace F = OperationItemFields;

// Stored in columns the kind does not use: position for vouchers and deposits, NCM for dispatches
// and deposits.
const QString kTwelveZeros = QStringLiteral("000000000000");
const QString kEightZeros = QStringLiteral("00000000");
const QString kFourZeros = QStringLiteral("0000");
// Stored descriptions are upper-cased and cut to this many characters.
const int kDescriptionWidth = 60;

// The first n characters of a list entry: its code ("1-Bien de capital nuevo" gives "1").
QString codeOf(const QString& entry, int n) {
    // A stored code is the first n characters: 1 for identifications, 2 for countries.
    return entry.left(n);
}

// Only an empty or spaces-only text becomes "0"; any other text is kept as typed, untrimmed.
QString zeroWhenEmpty(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("0") : text;
}

using Column = std::pair<QString, QVariant>;

// namesOf and valuesOf walk the same list, so the nth name pairs with the nth value in an insert.
QStringList namesOf(const QList<Column>& columns) {
    QStringList names;
    for (const Column& column : columns)
        names << column.first;
    return names;
}

QVariantList valuesOf(const QList<Column>& columns) {
    QVariantList values;
    for (const Column& column : columns)
        values << column.second;
    return values;
}

qint64 cents(double value) {
    // Rounds to two decimals, then to whole cents: 10.1 gives 1010.
    return std::llround(AmortizationText::roundedTo(value, 2) * 100.0);
}

// The typed texts of an entry by the field that holds them; the lists (identification, country) aside.
const std::pair<const char*, QString OperationItemEntry::*> kTextFields[] = {
    {F::Descripcion, &OperationItemEntry::descripcion},
    {F::Ncm1, &OperationItemEntry::ncm1},
    {F::Ncm2, &OperationItemEntry::ncm2},
    {F::Ncm3, &OperationItemEntry::ncm3},
    {F::Capitulo, &OperationItemEntry::capitulo},
    {F::Subpartida, &OperationItemEntry::subpartida},
    {F::Mercosur, &OperationItemEntry::mercosur},
    {F::Sim, &OperationItemEntry::sim},
    {F::Letra, &OperationItemEntry::letra},
    {F::Item, &OperationItemEntry::item},
    {F::Neto, &OperationItemEntry::neto},
    {F::TasaSin, &OperationItemEntry::tasaSin},
    {F::TasaCon, &OperationItemEntry::tasaCon},
    {F::Vida, &OperationItemEntry::vida},
    {F::Anios, &OperationItemEntry::anios},
};

// The list entry the screen chooses for a stored code; empty when the list has none, as the screen's list
// is then left without a selection.
QString listEntry(const QStringList& entries, const QString& code, int n) {
    // Gives the whole list entry, such as "1-Bien de capital nuevo", for a stored code found by
    // indexOfCode.
    const int index = indexOfCode(entries, code, n);
    return index < 0 ? QString() : entries.at(index);
}

// Empty amounts and rates are "0" by the time the checks run.
OperationItemEntry withZeros(OperationItemEntry entry) {
    // Only the net amount and the two rates are filled; life and years stay as typed.
    entry.neto = zeroWhenEmpty(entry.neto);
    entry.tasaSin = zeroWhenEmpty(entry.tasaSin);
    entry.tasaCon = zeroWhenEmpty(entry.tasaCon);
    return entry;
}

AmortizationChain::Result figuresOf(const OperationItemEntry& entry, const OperationItemOperation& operation,
                                    const OperationItemService::EntryRules& rules) {
    // The chain gets the five typed figures, the free-type flag, the header total and the decimal
    // separator.
    return AmortizationChain::run({entry.neto, entry.tasaSin, entry.tasaCon, entry.vida, entry.anios},
                                  {rules.tipoLibre, operation.totalCabecera, rules.separadorDecimal});
}

}  // namespace

// Holds the results of the three accept stages, so store can build the row from them.
struct OperationItemService::Accepted {
    OperationItemChecks::Result fields;
    AmortizationChain::Result figures;
    OperationItemIdentity identity;
};

OperationItemService::OperationItemService(Database& db, ApplicationKey key, OperationItemOperation operation,
                                           EntryRules rules)
    : m_db(db), m_key(std::move(key)), m_operation(std::move(operation)), m_rules(rules) {}

QString OperationItemService::itemsCondition() const {
    // The key's placeholders come first, so the operation's start at ?4.
    return ApplicationKey::condition(1) + QStringLiteral(" AND ") + m_operation.condition(4);
}

Outcome<OperationItemService::Opening> OperationItemService::open(const ContextoTrabajo& contexto,
                                                                  const QString& programFolder,
                                                                  const Settings& settings,
                                                                  const QString& pTdd, const QString& pNdd,
                                                                  const QString& pCuit, const QString& pTNG) {
    const QString notOpened =
        QStringLiteral(". No se abrió el detalle de la operación y no se modificó ningún dato.");
    // Without the application database nothing else is read.
    if (!contexto.BaseAplicacion)
        return Failure{0, QStringLiteral("Aplicacion"),
                       QStringLiteral("La base de datos de la aplicación no está abierta") + notOpened};
    const ReferenceData reference(programFolder, settings.databasePassword);
    const Outcome<OperationItemOperation> opening =
        OperationItemOperation::open(pTdd, pNdd, pCuit, pTNG, reference, contexto.SeparadorDecimal);
    if (!opening.ok())
        return opening.passOn<Opening>();
    using Entries = Outcome<QStringList>;
    const Entries identifications = reference.identifications();
    // The country list is read only for vouchers, the only kind with a country.
    const Entries countries = opening->kind == OperationItemKind::Voucher ? reference.countries() : Entries();
    // A failed read of either list stops the opening.
    for (const Entries* read : {&identifications, &countries}) {
        if (!read->ok())
            return Failure{0, QString::fromLatin1(ReferenceData::FileName),
                           QStringLiteral("No se pudieron leer las tablas de referencia: ") +
                               read->message() + notOpened};
    }
    const ApplicationKey key{contexto.CuitInformante, contexto.NroExpedienteActivo, contexto.RgMEPActivo};
    // The free-type rule depends on the active investment type of the context.
    const EntryRules rules{Amortization::isFreeType(contexto.TipoInversionActivo), contexto.SeparadorDecimal,
                           contexto.SeparadorMiles};
    return Opening{OperationItemService(*contexto.BaseAplicacion, key, opening.value(), rules),
                   identifications.value(), countries.value()};
}

QList<std::pair<const char*, QString>> OperationItemService::fieldTexts(OperationItemKind kind,
                                                                        const OperationItemRow& row,
                                                                        QChar separadorDecimal) {
    namespace F = OperationItemFields;
    // Pairs each field name with its text, so entryOf can match the text to an entry member by
    // name.
    QList<std::pair<const char*, QString>> texts{{F::Descripcion, row.descripcion}};
    // A stored "84710300" becomes "8471", "03" and "00".
    if (kind == OperationItemKind::Voucher)
        texts << std::pair{F::Ncm1, row.ncm.left(4)} << std::pair{F::Ncm2, row.ncm.mid(4, 2)}
              << std::pair{F::Ncm3, row.ncm.mid(6, 2)};
    // The 12-character position is split 4, 2, 2, 3 and 1, matching the blocks positionOf joins.
    if (kind == OperationItemKind::Dispatch)
        texts << std::pair{F::Capitulo, row.posicion.left(4)}
              << std::pair{F::Subpartida, row.posicion.mid(4, 2)}
              << std::pair{F::Mercosur, row.posicion.mid(6, 2)} << std::pair{F::Sim, row.posicion.mid(8, 3)}
              << std::pair{F::Letra, row.posicion.mid(11, 1)} << std::pair{F::Item, row.item};
    // The quota and benefit texts have no member in kTextFields, so entryOf passes over them.
    const std::pair<const char*, double> decimals[] = {
        {F::Neto, row.neto},       {F::TasaSin, row.tasaSin},   {F::CuotaSin, row.cuotaSin},
        {F::TasaCon, row.tasaCon}, {F::CuotaCon, row.cuotaCon}, {F::Beneficio, row.beneficio},
    };
    for (const auto& [field, value] : decimals)
        texts << std::pair{field, AmortizationText::twoDecimalText(value, separadorDecimal)};
    texts << std::pair{F::Vida, AmortizationText::wholeText(row.vida)}
          << std::pair{F::Anios, AmortizationText::wholeText(row.anios)};
    return texts;
}

QVariantList OperationItemService::itemsValues() const {
    // The order must match itemsCondition: key values first, then the operation's.
    return m_key.values() + m_operation.values();
}

QString OperationItemService::storedDescription(const OperationItemEntry& entry) const {
    // A 70-character description keeps its first 60 characters, upper-cased. LimpioTexto is
    // applied to vouchers only.
    const QString upper = entry.descripcion.toUpper().left(kDescriptionWidth);
    return m_operation.kind == OperationItemKind::Voucher ? LimpioTexto(upper) : upper;
}

OperationItemIdentity OperationItemService::identityOf(const OperationItemEntry& entry) const {
    // A dispatch is identified by position and item number; vouchers and deposits by their stored
    // description.
    if (m_operation.kind == OperationItemKind::Dispatch)
        return {QString(), OperationItemChecks::positionOf(entry), OperationItemChecks::itemOf(entry.item)};
    return {storedDescription(entry), QString(), QString()};
}

QString OperationItemService::identityCondition(int p) const {
    // p must be the first parameter after itemsValues, as given by identityFirstParameter.
    if (m_operation.kind == OperationItemKind::Dispatch)
        return QStringLiteral("PosicionArancelaria = ?%1 AND PuntoVenta = ?%2").arg(p).arg(p + 1);
    return QStringLiteral("Descripcion = ?%1").arg(p);
}

QVariantList OperationItemService::identityValues(const OperationItemIdentity& identity) const {
    if (m_operation.kind == OperationItemKind::Dispatch)
        return {identity.posicion, identity.item};
    return {identity.descripcion};
}

Failure OperationItemService::itemsFailure(const QString& what) const {
    // Every item failure names the table and adds the sentence that nothing was saved.
    return storageFailure(m_db, QStringLiteral("Rubro7Det"), what,
                          QStringLiteral("No se guardó ningún cambio."));
}

Outcome<bool> OperationItemService::exists(const QString& condition, const QVariantList& values) {
    // The parentheses keep an OR in condition inside the scope of itemsCondition.
    Statement statement = m_db.prepare(QStringLiteral("SELECT 1 FROM Rubro7Det WHERE ") + itemsCondition() +
                                       QStringLiteral(" AND (") + condition + QStringLiteral(") LIMIT 1"));
    // The condition's values are bound after itemsValues, so its placeholders must start right
    // after them. found is false when no row matches.
    const bool found = statement.isValid() && statement.bindAll(itemsValues() + values) && statement.next();
    // Tells a row that is not there apart from a query that failed.
    if (!statement.isValid() || statement.hasFailed())
        return Failure{m_db.lastErrorCode(), QStringLiteral("Rubro7Det"), m_db.lastError()};
    return found;
}

OperationItemService::Change OperationItemService::add(const OperationItemEntry& entry) {
    return accept(entry, Mode::Adding, {});
}

OperationItemService::Change OperationItemService::modify(const OperationItemEntry& entry,
                                                          const OperationItemIdentity& anterior) {
    return accept(entry, Mode::Modifying, anterior);
}

OperationItemService::Change OperationItemService::accept(const OperationItemEntry& typed, Mode mode,
                                                          const OperationItemIdentity& anterior) {
    // Empty amounts and rates become "0" before any check sees them.
    OperationItemEntry entry = withZeros(typed);

    Accepted accepted;
    accepted.fields = OperationItemChecks::run(m_operation.kind, entry);
    // The normalised entry is kept even on refusal, so the caller shows the filled blocks and the
    // upper-cased letter.
    entry = accepted.fields.entry;
    if (!accepted.fields.accepted())
        return {Refusal{accepted.fields.message, accepted.fields.field}, entry};

    // Only reached when the fields passed, and the figures use the normalised entry.
    accepted.figures = figuresOf(entry, m_operation, m_rules);
    if (!accepted.figures.accepted())
        return {Refusal{accepted.figures.message, accepted.figures.field}, entry};

    // The identity is taken from the normalised entry, the same one the stored row will carry.
    accepted.identity = identityOf(entry);
    if (Outcome<> duplicate = duplicateTest(accepted.identity, mode, anterior); !duplicate.ok())
        return {duplicate, entry};
    // store reports its own refusal or failure, returned together with the entry.
    return {store(accepted, mode, anterior), entry};
}

Outcome<> OperationItemService::duplicateTest(const OperationItemIdentity& nueva, Mode mode,
                                              const OperationItemIdentity& anterior) {
    // With three key values and a voucher's four operation values, p is 8; for a dispatch or
    // deposit it is 6.
    const int p = identityFirstParameter();
    QString condition = identityCondition(p);
    QVariantList values = identityValues(nueva);
    QString message;
    const char* field = F::Descripcion;
    // Starts true, and adding ignores it, so an added item is always tested.
    bool changed = true;
    switch (m_operation.kind) {
        case OperationItemKind::Dispatch:
            message = QStringLiteral("Esta Posición Arancelaria de este Despacho ya existe.");
            // A dispatch identity changes when either the position or the item number changes.
            changed = nueva.posicion != anterior.posicion || nueva.item != anterior.item;
            if (mode == Mode::Modifying)
                field = F::Item;
            break;
        case OperationItemKind::Voucher:
            message = mode == Mode::Adding
                          ? QStringLiteral("Este comprobante con esta descripción ya ha sido informado.")
                          : QStringLiteral("Este comprobante con esta descripción ya existe.");
            changed = nueva.descripcion != anterior.descripcion;
            break;
        case OperationItemKind::Deposit:
            message = QStringLiteral("Este Detalle del Depósito ya existe.");
            changed = nueva.descripcion != anterior.descripcion;
            // Compared with the folded text as well as with the text as stored, so that the same description
            // typed twice is never stored twice under one identity.
            condition = QStringLiteral("Descripcion = ?%1 OR Descripcion = ?%2").arg(p).arg(p + 1);
            // Folded text first, then the text as stored, matching ?p and ?p+1.
            values = {LimpioTexto(nueva.descripcion), nueva.descripcion};
            break;
    }
    // An item modified without changing its identity skips the test, so it is not found as its own
    // duplicate.
    if (mode == Mode::Modifying && !changed)
        return {};
    // Any failure of the read is reported as an items failure.
    const Outcome<bool> found = exists(condition, values);
    if (!found.ok())
        return itemsFailure(QStringLiteral("No se pudo leer el detalle de la operación"));
    if (found.value())
        return Refusal{message, QString::fromLatin1(field)};
    return {};
}

QList<OperationItemService::Column> OperationItemService::rowColumns(const Accepted& accepted) const {
    const OperationItemEntry& entry = accepted.fields.entry;
    const AmortizationChain::Result& figures = accepted.figures;
    // Vouchers store their amounts with the sign of their type; rates, life and years stay positive.
    const bool signed_ = m_operation.kind == OperationItemKind::Voucher;
    // Vouchers keep the magnitude and take the type's sign: 500 or -500 with nCoef -1 both store
    // -500. Other kinds keep the value as computed.
    auto amount = [&](double value) { return signed_ ? std::fabs(value) * m_operation.nCoef : value; };

    // Columns shared by every kind; the key columns are added only on insert.
    QList<Column> columns = {
        {QStringLiteral("TipoComprobante"), m_operation.pTdd},
        {QStringLiteral("NroComprobante"), m_operation.numero()},
        {QStringLiteral("CuitEmisor"), m_operation.cuitEmisor()},
    };
    switch (m_operation.kind) {
        case OperationItemKind::Voucher:
            // Vouchers use "000" for Item and keep their point of sale, NCM and two-letter country
            // code.
            columns << Column{QStringLiteral("PuntoVenta"), m_operation.puntoVenta()}
                    << Column{QStringLiteral("PosicionArancelaria"), kTwelveZeros}
                    << Column{QStringLiteral("Item"), QStringLiteral("000")}
                    << Column{QStringLiteral("NCM"), accepted.fields.ncm}
                    << Column{QStringLiteral("Pais"), codeOf(entry.pais, 2)};
            break;
        case OperationItemKind::Dispatch:
            // Dispatches put the item number in PuntoVenta and "0000" in Item.
            columns << Column{QStringLiteral("PuntoVenta"), accepted.fields.item}
                    << Column{QStringLiteral("PosicionArancelaria"), accepted.fields.posicion}
                    << Column{QStringLiteral("Item"), kFourZeros}
                    << Column{QStringLiteral("NCM"), kEightZeros};
            break;
        case OperationItemKind::Deposit:
            columns << Column{QStringLiteral("PuntoVenta"), kFourZeros}
                    << Column{QStringLiteral("PosicionArancelaria"), kTwelveZeros}
                    << Column{QStringLiteral("Item"), kFourZeros}
                    << Column{QStringLiteral("NCM"), kEightZeros};
            break;
    }
    // The identification is stored as its one-character code.
    columns << Column{QStringLiteral("Identificacion"), codeOf(entry.identificacion, 1)}
            << Column{QStringLiteral("Descripcion"), storedDescription(entry)}
            << Column{QStringLiteral("ImporteNeto"), amount(figures.neto)}
            << Column{QStringLiteral("TasaSinBene"), figures.tasaSin}
            << Column{QStringLiteral("CuotaSinBene"), amount(figures.cuotaSin)}
            << Column{QStringLiteral("TasaConBene"), figures.tasaCon}
            << Column{QStringLiteral("CuotaConBene"), amount(figures.cuotaCon)}
            << Column{QStringLiteral("VidaUtil"), figures.vida}
            << Column{QStringLiteral("AnioAmorti"), figures.anios}
            << Column{QStringLiteral("BeneficioSoli"), amount(figures.beneficio)};
    return columns;
}

int OperationItemService::identityFirstParameter() const {
    // Identity parameters come right after the key and operation values.
    return int(itemsValues().size()) + 1;
}

Outcome<> OperationItemService::store(const Accepted& accepted, Mode mode,
                                      const OperationItemIdentity& anterior) {
    const QString failure = QStringLiteral("No se pudo guardar el detalle");
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return itemsFailure(failure);
    const QList<Column> columns = rowColumns(accepted);
    bool ok = false;
    if (mode == Mode::Adding) {
        // The key columns are written only on insert; an update leaves them as they are.
        const QList<Column> row = QList<Column>{{QStringLiteral("CUIT"), m_key.CUIT},
                                                {QStringLiteral("NroExpediente"), m_key.NroExpediente},
                                                {QStringLiteral("RgMEP"), m_key.RgMEP}} +
                                  columns;
        ok = m_db.run(SqlText::insert(QStringLiteral("Rubro7Det"), namesOf(row)), valuesOf(row));
    } else {
        // The item copied from the list may have been removed meanwhile.
        const Outcome<bool> found =
            exists(identityCondition(identityFirstParameter()), identityValues(anterior));
        if (!found.ok())
            return itemsFailure(failure);
        if (!found.value())
            return Refusal{QStringLiteral("Ocurrió un error no se pueden modificar los datos."),
                           QString::fromLatin1(
                               m_operation.kind == OperationItemKind::Dispatch ? F::Item : F::Descripcion)};
        QStringList assignments;
        // SET placeholders run from ?1 in the order of columns.
        for (int i = 0; i < columns.size(); ++i)
            assignments << QStringLiteral("%1 = ?%2").arg(columns.at(i).first).arg(i + 1);
        // The key, the operation and the old identity follow the new values.
        const int first = int(columns.size()) + 1;
        // For a voucher the row has 18 columns: the key takes ?19 to ?21, the operation ?22 to ?25
        // and the old identity starts at ?26. For a dispatch it has 17 columns: ?18 to ?20, then
        // ?21 and ?22, and the identity starts at ?23.
        const int identityFirst = first + int(itemsValues().size());
        // Values are joined in the same order as the placeholders: new columns, key and operation,
        // old identity.
        ok = m_db.run(QStringLiteral("UPDATE Rubro7Det SET %1 WHERE %2 AND %3 AND (%4)")
                          .arg(assignments.join(QStringLiteral(", ")), ApplicationKey::condition(first),
                               m_operation.condition(first + 3), identityCondition(identityFirst)),
                      valuesOf(columns) + itemsValues() + identityValues(anterior));
    }
    // A failed statement and a failed commit give the same failure.
    if (!ok || !transaction.commit())
        return itemsFailure(failure);
    return {};
}

Outcome<> OperationItemService::remove(const OperationItemIdentity& identidad) {
    // Runs without a transaction and deletes only the rows of this operation with the given
    // identity.
    const bool ok = m_db.run(QStringLiteral("DELETE FROM Rubro7Det WHERE ") + itemsCondition() +
                                 QStringLiteral(" AND (") + identityCondition(identityFirstParameter()) +
                                 QLatin1Char(')'),
                             itemsValues() + identityValues(identidad));
    if (!ok)
        return itemsFailure(QStringLiteral("No se pudo eliminar el detalle"));
    return {};
}

Outcome<> OperationItemService::removeAll() {
    const QString failure = QStringLiteral("No se pudo eliminar el detalle de la operación");
    Transaction transaction(m_db);
    // Short-circuits, so the delete runs only inside an active transaction and the commit only
    // after it succeeds.
    if (!transaction.isActive() ||
        !m_db.run(QStringLiteral("DELETE FROM Rubro7Det WHERE ") + itemsCondition(), itemsValues()) ||
        !transaction.commit())
        return itemsFailure(failure);
    return {};
}

OperationItemEntry OperationItemService::entryOf(OperationItemKind kind, const OperationItemRow& row,
                                                 QChar separadorDecimal, const QStringList& identifications,
                                                 const QStringList& countries) {
    OperationItemEntry entry;
    // Stored codes are mapped back to whole list entries, or to empty when the list has none.
    entry.identificacion = listEntry(identifications, row.identificacion, 1);
    if (kind == OperationItemKind::Voucher)
        entry.pais = listEntry(countries, row.pais, 2);
    for (const auto& [field, text] : fieldTexts(kind, row, separadorDecimal)) {
        // Matches each field text to an entry member by field name.
        for (const auto& [name, member] : kTextFields) {
            if (qstrcmp(name, field) == 0)
                entry.*member = text;
        }
    }
    return entry;
}

// Unlike accept, this goes on to the figures after a field refusal, so it can return up to two
// refusals. It never reads or writes the table.
QList<Refusal> OperationItemService::findings(const OperationItemOperation& operation,
                                              const EntryRules& rules, const OperationItemEntry& typed) {
    QList<Refusal> found;
    const OperationItemChecks::Result fields = OperationItemChecks::run(operation.kind, withZeros(typed));
    if (!fields.accepted())
        found << Refusal{fields.message, fields.field};
    // Uses the entry as the field checks left it, even when they refused it.
    const AmortizationChain::Result figures = figuresOf(fields.entry, operation, rules);
    if (!figures.accepted())
        found << Refusal{figures.message, figures.field};
    return found;
}

Outcome<OperationItemService::ExitCheck> OperationItemService::checkLeaving() {
    Statement statement =
        m_db.prepare(QStringLiteral("SELECT SUM(ImporteNeto) FROM Rubro7Det WHERE ") + itemsCondition());
    if (!statement.isValid() || !statement.bindAll(itemsValues()) || !statement.next())
        return itemsFailure(QStringLiteral("No se pudo sumar el detalle de la operación"));
    return exitCheck(m_operation, m_rules, statement.isNull(0) ? 0.0 : statement.real(0));
}

OperationItemService::ExitCheck OperationItemService::exitCheck(const OperationItemOperation& operation,
                                                                const EntryRules& rules, double suma) {
    const double total = operation.totalCabecera;
    // Compared in whole cents, so that adding up the items cannot tip the result by a rounding error.
    const qint64 sumaCentavos = cents(suma);
    const qint64 totalCents = cents(total);
    // Voucher amounts are stored with the type's sign, so magnitudes are compared. Total -1000.00
    // with sum -1000.01 gives 100001 > 100000, which exceeds. Other kinds compare the signed
    // cents.
    const bool excede = operation.kind == OperationItemKind::Voucher
                            ? std::llabs(sumaCentavos) > std::llabs(totalCents)
                            : totalCents < sumaCentavos;
    // The message lines are separated by carriage returns.
    const QChar cr = QLatin1Char('\r');
    auto money = [&](double value) {
        return AmortizationText::groupedText(value, rules.separadorDecimal, rules.separadorMiles);
    };
    // An excess returns the message with the flag false.
    if (excede)
        return {QStringLiteral("EL Total del Importe Neto Gravado de IVA $ ") + money(suma) + cr + cr +
                    QStringLiteral("es mayor al Importe Neto Gravado Total   $ ") + money(total) + cr + cr +
                    QStringLiteral(
                        "Deberá modificar el detalle con el IMPORTE NETO GRAVADO DE IVA mal cargado. "),
                false};
    // With no net amount stored, a default ExitCheck is returned and no message is shown.
    if (sumaCentavos == 0)
        return {};
    // Deposits get their own heading; vouchers and dispatches share the other.
    const QString heading = operation.kind == OperationItemKind::Deposit
                                ? QStringLiteral("TOTAL DE ESTE COMPROBANTE (DEPOSITO):")
                                : QStringLiteral("TOTAL DE ESTE COMPROBANTE :");
    return {heading + cr + QStringLiteral("Importe Neto Gravado Total  $ ") + money(total) + cr +
                QStringLiteral("Importe Neto Gravado de IVA $ ") + money(suma),
            true};
}
