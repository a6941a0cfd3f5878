/*
 * Keeps the register of the taxpayer's applications in the Cabecera table and keeps the working
 * context's active application in step with it. Reads go through kColumns, whose order the grid
 * model, rowFrom and rowOf all take by position. An accept runs the checks, reads the stored
 * header under the key, lets RegisterSequence::decide choose between an insert and an update, may
 * ask about later-dated operations, and then writes inside one transaction before activate copies
 * the key into the context. Selection and a successful accept are what write the context's
 * active-application fields.
 */
#include "application/RegisterService.h"

#include "application/Register.h"
#include "application/RegisterChecks.h"
#include "application/RegisterKey.h"
#include "application/RegisterSequence.h"
#include "operations/OperationDeletion.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "shell/TextRules.h"
#include "startup/ContextoTrabajo.h"
#include "storage/Database.h"
#include "storage/QueryModel.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

namespace {

// Sequence positions run from 0 ("Original") to 99; entryOf maps any stored value outside that
// range to -1.
constexpr int kSequences = 100;
// Position of FechaPresentacion in kColumns, the column the grid model shows through shownDate.
constexpr int kDateColumn = 6;

// The grid's columns in their order; the batch tool's listing reads the same ones.
const QString kColumns = QStringLiteral(
    "MarcaTC, MarcaPromovido, RgMEP, Secuencia, NroExpediente, MarcaPyme, FechaPresentacion, "
    "MarcaExportador, TipoInversion, NroVerificador");

// The ten values are taken by position in kColumns order, so the aggregate's fields must follow
// that same order.
RegisterRow rowFrom(const Statement& row) {
    return {row.text(0), row.text(1), row.text(2), row.text(3), row.text(4),
            row.text(5), row.text(6), row.text(7), row.text(8), row.text(9)};
}

// Only the leading character of a combo entry is stored, for the fuel, promotion and investment
// marks.
QString firstCharacter(const QString& entry) {
    return entry.left(1);
}

// Check boxes are stored as "S" or "N"; entryOf reads back only "S" as ticked.
QString mark(bool ticked) {
    return ticked ? QStringLiteral("S") : QStringLiteral("N");
}

// Two digits with a leading zero, so 0 becomes "00" and 7 becomes "07"; a negative position gives
// an empty string.
QString sequenceText(int position) {
    return position >= 0 ? QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0')) : QString();
}

// A read of the register's table that failed.
Failure headerFailure(const Database& db) {
    return storageFailure(db, QStringLiteral("Cabecera"));
}

}  // namespace

RegisterService::RegisterService(ContextoTrabajo& context, Messages& messages)
    : m_context(context), m_messages(messages) {}

QString RegisterService::laterDatedQuestion() {
    return QStringLiteral(
        "Se han detectado comprobantes con Fecha posterior a la Fecha de Presentación en Secretaría, para "
        "poder continuar estos comprobantes serán eliminados. ¿Confirma está operación?");
}

// The position in the list equals the sequence number: index 0 is "Original" and index n (1 to 99)
// is "Rectificativa n", 100 entries in all.
QStringList RegisterService::LlenoSecuencia() {
    QStringList entries{QStringLiteral("Original")};
    for (int n = 1; n < kSequences; ++n)
        entries << QStringLiteral("Rectificativa %1").arg(n);
    return entries;
}

QStringList RegisterService::gridHeaders() {
    return {QStringLiteral("T.Comb. "),
            QStringLiteral("Proy.Promov."),
            QStringLiteral("N° Res. Ministerial  "),
            QStringLiteral("Secuencia "),
            QStringLiteral("N° Expediente") + QString(20, QLatin1Char(' ')),
            QStringLiteral("Marca Pyme "),
            QStringLiteral("Fecha Presentación "),
            QStringLiteral("Marca Exportador"),
            QStringLiteral("Tipo Inversión"),
            QStringLiteral("N° Verificador")};
}

// Keeps only the digits, pads them through RegisterKey::formatted to eight, then cuts from the
// end, where the last six characters hold month and year. For "1052024", padded to "01052024", the
// pieces are "01", "05" and "2024", shown as "01/05/2024".
QString RegisterService::shownDate(const QString& stored) {
    const QString digits = digitsOf(stored);
    if (digits.isEmpty())
        return QString();
    const QString date = RegisterKey::formatted(digits, 8);
    return date.left(date.size() - 6) + QLatin1Char('/') + date.mid(date.size() - 6, 2) + QLatin1Char('/') +
           date.right(4);
}

// The model's headings are trimmed; the untrimmed gridHeaders are the ones whose trailing blanks
// widen the columns.
QueryModel* RegisterService::createGridModel(QObject* parent) const {
    QStringList headers;
    for (const QString& header : gridHeaders())
        headers << header.trimmed();
    auto* model = new QueryModel(m_context.BaseAplicacion,
                                 QStringLiteral("SELECT ") + kColumns +
                                     QStringLiteral(" FROM Cabecera WHERE CUIT = ?1 ORDER BY rowid"),
                                 {m_context.CuitInformante}, headers, parent);
    // Only column 6 gets a formatter; rowOf reads cells through rawValue rather than through the
    // displayed text.
    model->setFormatter(kDateColumn, [](const QVariant& value) { return shownDate(value.toString()); });
    return model;
}

RegisterRow RegisterService::rowOf(const QueryModel& model, int row) {
    auto at = [&](int column) { return model.rawValue(row, column).toString(); };
    return {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9)};
}

int RegisterService::rowOfKey(QueryModel& model, const ApplicationKey& key) {
    // The model can load rows in batches, so every batch is fetched before searching; otherwise a
    // key beyond the first batch would report -1.
    while (model.canFetchMore({}))
        model.fetchMore({});
    for (int row = 0; row < model.rowCount(); ++row) {
        const RegisterRow stored = rowOf(model, row);
        // Only the file number and the resolution are compared, because the model already holds
        // just this taxpayer's rows.
        if (stored.NroExpediente == key.NroExpediente && stored.RgMEP == key.RgMEP)
            return row;
    }
    return -1;
}

Outcome<QList<RegisterRow>> RegisterService::applications() const {
    Database* db = m_context.BaseAplicacion;
    if (!db)
        return Failure{0, QStringLiteral("Cabecera"), QStringLiteral("La base de datos no está abierta.")};
    Statement rows = db->prepare(QStringLiteral("SELECT ") + kColumns +
                                 QStringLiteral(" FROM Cabecera WHERE CUIT = ?1 ORDER BY rowid"));
    // A failed prepare or bind is reported as a read failure of Cabecera before any row is read.
    if (!rows.isValid() || !rows.bind(1, m_context.CuitInformante))
        return headerFailure(*db);
    QList<RegisterRow> listing;
    while (rows.next())
        listing << rowFrom(rows);
    // next() returning false ends the loop both at the end of the rows and on an error; hasFailed
    // tells the two apart, so a broken read is not taken for a short list.
    if (rows.hasFailed())
        return headerFailure(*db);
    return listing;
}

// Reads the first row stored under the key (lowest rowid); the key's three values bind to ?1 to ?3
// of ApplicationKey::condition(1).
Outcome<std::optional<RegisterRow>> RegisterService::stored(Database& db, const ApplicationKey& key) {
    Statement row =
        db.prepare(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM Cabecera WHERE ") +
                   ApplicationKey::condition(1) + QStringLiteral(" ORDER BY rowid LIMIT 1"));
    if (!row.isValid() || !row.bindAll(key.values()))
        return headerFailure(db);
    if (row.next())
        return std::optional<RegisterRow>(rowFrom(row));
    if (row.hasFailed())
        return headerFailure(db);
    // No row and no failure means nothing is stored under the key, which is returned as an empty
    // optional.
    return std::optional<RegisterRow>();
}

Outcome<std::optional<RegisterRow>> RegisterService::find(const ApplicationKey& key) const {
    if (!m_context.BaseAplicacion)
        return Failure{0, QStringLiteral("Cabecera"), QStringLiteral("La base de datos no está abierta.")};
    return stored(*m_context.BaseAplicacion, key);
}

// Splits the stored strings by fixed position: RgMEP into a four-character number and a
// four-character year, and NroExpediente into 3 + 7 + 4 characters, so "12345678901234" gives
// "123", "4567890" and "1234".
RegisterEntry RegisterService::entryOf(const RegisterRow& row) {
    RegisterEntry entry;
    entry.combustible = row.MarcaTC;
    entry.promovido = row.MarcaPromovido;
    entry.inversion = row.TipoInversion;
    entry.nroRG = row.RgMEP.left(4);
    entry.anioRG = row.RgMEP.right(4);
    const qint64 secuencia = RegisterChecks::valueOf(row.Secuencia);
    // A sequence that is negative or 100 or more becomes -1, which sequenceText later turns into
    // an empty string.
    entry.secuencia = secuencia >= 0 && secuencia < kSequences ? int(secuencia) : -1;
    entry.exp1 = row.NroExpediente.left(3);
    entry.exp2 = row.NroExpediente.mid(3, 7);
    entry.exp3 = row.NroExpediente.right(4);
    entry.pyme = row.MarcaPyme == QLatin1String("S");
    entry.exportador = row.MarcaExportador == QLatin1String("S");
    entry.fechaPresentacion = shownDate(row.FechaPresentacion);
    return entry;
}

std::optional<RegisterEntry> RegisterService::select(const RegisterRow& row) {
    // A row without a fuel mark is not selected and leaves the context as it was.
    if (row.MarcaTC.isEmpty())
        return std::nullopt;
    const RegisterEntry entry = entryOf(row);
    // The file number is rebuilt from the three split parts rather than copied from the row.
    m_context.NroExpedienteActivo = entry.exp1 + entry.exp2 + entry.exp3;
    m_context.RgMEPActivo = row.RgMEP;
    m_context.TipoInversionActivo = row.TipoInversion;
    m_context.SecuenciaActiva = sequenceText(entry.secuencia);
    m_context.FechaPresentacionActiva = RegisterChecks::filingDate(entry);
    m_context.NroVerificadorActivo = row.NroVerificador;
    // Every selection resets the context's filing number to "0".
    m_context.NroPresentacion = QStringLiteral("0");
    m_context.CondicionActiva =
        RegisterKey::CondicionActiva(m_context.CuitInformante, m_context.NroExpedienteActivo, row.RgMEP);
    return entry;
}

ApplicationKey RegisterService::activeKey() const {
    return {m_context.CuitInformante, m_context.NroExpedienteActivo, m_context.RgMEPActivo};
}

ApplicationKey RegisterService::keyOf(const RegisterEntry& entry) const {
    return {m_context.CuitInformante, RegisterKey::nroExpediente(entry.exp1, entry.exp2, entry.exp3),
            RegisterKey::rgMEP(entry.nroRG, entry.anioRG)};
}

// Leaves *stored untouched when no row matches; returns false when the prepare, the bind or the
// step fails, and accept reports that as a save failure.
bool RegisterService::readStored(const ApplicationKey& key, std::optional<StoredHeader>* stored) const {
    Database& db = *m_context.BaseAplicacion;
    Statement row = db.prepare(
        QStringLiteral("SELECT Secuencia, NroVerificador, FechaPresentacion FROM Cabecera WHERE ") +
        ApplicationKey::condition(1) + QStringLiteral(" ORDER BY rowid LIMIT 1"));
    if (!row.isValid() || !row.bindAll(key.values()))
        return false;
    if (row.next())
        *stored = StoredHeader{row.text(0), row.text(1), row.text(2)};
    return !row.hasFailed();
}

bool RegisterService::store(Database& db, const RegisterEntry& entry, const ApplicationKey& key,
                            bool add) const {
    // Key first (?1 to ?3), then the header's own values (?4 to ?11).
    QVariantList values = key.values();
    // Bound to ?4 to ?11 in this order; the verification number is always written as "000000", the
    // value RegisterSequence treats as "no filing generated yet".
    values << firstCharacter(entry.combustible) << firstCharacter(entry.promovido)
           << firstCharacter(entry.inversion) << sequenceText(entry.secuencia) << mark(entry.pyme)
           << mark(entry.exportador) << FechaSinBarras(entry.fechaPresentacion) << QStringLiteral("000000");
    // Add inserts a new row that carries the key; otherwise the row under the key is updated, and
    // ?1 to ?3 serve only the WHERE condition.
    const QString sql =
        add ? QStringLiteral(
                  "INSERT INTO Cabecera (CUIT, NroExpediente, RgMEP, MarcaTC, MarcaPromovido, "
                  "TipoInversion, Secuencia, MarcaPyme, MarcaExportador, FechaPresentacion, "
                  "NroVerificador) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)")
            : QStringLiteral(
                  "UPDATE Cabecera SET MarcaTC = ?4, MarcaPromovido = ?5, TipoInversion = ?6, "
                  "Secuencia = ?7, MarcaPyme = ?8, MarcaExportador = ?9, FechaPresentacion = ?10, "
                  "NroVerificador = ?11 WHERE ") +
                  ApplicationKey::condition(1);
    // The && short-circuits: the Rubro7Det items under the key are reset to '0000' only after the
    // header write succeeds, and a failure of either makes the whole save fail.
    return db.run(sql, values) &&
           db.run(QStringLiteral("UPDATE Rubro7Det SET Item = '0000' WHERE ") + ApplicationKey::condition(1),
                  key.values());
}

Failure RegisterService::saveFailed(const Database& db) const {
    return storageFailure(db, QStringLiteral("Cabecera"), QStringLiteral("No se pudo guardar la solicitud"),
                          QStringLiteral("No se guardó ningún cambio."));
}

// Called only after the commit, so the context never names an application that was not stored;
// "000000" matches what store just wrote.
void RegisterService::activate(const RegisterEntry& entry, const ApplicationKey& key) {
    m_context.SecuenciaActiva = sequenceText(entry.secuencia);
    m_context.NroExpedienteActivo = key.NroExpediente;
    m_context.RgMEPActivo = key.RgMEP;
    m_context.TipoInversionActivo = firstCharacter(entry.inversion);
    m_context.FechaPresentacionActiva = RegisterChecks::filingDate(entry);
    m_context.NroVerificadorActivo = QStringLiteral("000000");
    m_context.CondicionActiva = RegisterKey::CondicionActiva(key.CUIT, key.NroExpediente, key.RgMEP);
}

Outcome<> RegisterService::accept(const RegisterEntry& entry) {
    // The checks run against today's date before the database is touched; the first failing check
    // comes back as a refusal.
    if (std::optional<Refusal> refusal = RegisterChecks::firstFailure(entry, Clock::today()))
        return *refusal;
    if (!m_context.BaseAplicacion)
        return Failure{0, QStringLiteral("Cabecera"),
                       QStringLiteral("La base de datos no está abierta. No se guardó ningún cambio.")};
    Database& db = *m_context.BaseAplicacion;
    const ApplicationKey key = keyOf(entry);

    std::optional<StoredHeader> stored;
    // A failed read is a save failure; when no row matches, decide receives nullopt.
    if (!readStored(key, &stored))
        return saveFailed(db);
    const Outcome<RegisterSequence::Action> action = RegisterSequence::decide(
        entry.secuencia,
        stored ? std::optional<RegisterSequence::Stored>({stored->Secuencia, stored->NroVerificador})
               : std::nullopt);
    // A refusal from the sequence rules is passed on unchanged, with its field to focus.
    if (!action.ok())
        return action.passOn<Done>();

    // An earlier filing date than the stored one: operations dated after it go, when the user agrees.
    const QString fecha = RegisterChecks::filingDate(entry);
    bool deleteLaterDated = false;
    // Only a replacement has a stored date to compare with; the stored date goes through
    // FechaInvertida before the text comparison with filingDate's result.
    if (action.value() == RegisterSequence::Action::Replace &&
        fecha < FechaInvertida(stored->FechaPresentacion, false)) {
        // Counting and asking happen before the transaction begins, so a "No" leaves nothing to
        // undo.
        const Outcome<int> later = OperationDeletion(db, key).countOperationsAfter(fecha);
        if (!later.ok())
            return saveFailed(db);
        if (later.value() > 0) {
            if (!m_messages.askYesNo(QStringLiteral("CONFIRMAR"), laterDatedQuestion()))
                return Refusal{QString(), QString::fromLatin1(RegisterFields::FechaPresentacion)};
            deleteLaterDated = true;
        }
    }

    // From here on every early return leaves without a commit, so the deletion of operations and
    // the header write are stored together or not at all.
    Transaction transaction(db);
    if (!transaction.isActive())
        return saveFailed(db);
    if (deleteLaterDated && !OperationDeletion(db, key).deleteOperationsAfter(fecha).ok())
        return saveFailed(db);
    // decide's Add means an insert; Replace updates the stored row.
    if (!store(db, entry, key, action.value() == RegisterSequence::Action::Add) || !transaction.commit())
        return saveFailed(db);
    activate(entry, key);
    return {};
}

bool RegisterService::confirmDelete() {
    return m_messages.askYesNo(QStringLiteral("ADVERTENCIA"),
                               QStringLiteral("¿Está seguro de querer eliminar el período seleccionado ?"),
                               Messages::Icon::Warning);
}

Outcome<> RegisterService::remove(const ApplicationKey& key) {
    if (!m_context.BaseAplicacion)
        return Failure{0, QString(), QStringLiteral("La base de datos no está abierta.")};
    Database& db = *m_context.BaseAplicacion;
    // The failure takes the database path as its place, and its text combines the failure's number
    // with the database's own error text.
    auto failed = [&db] {
        Failure failure = storageFailure(db, db.path());
        failure.text = QStringLiteral("Error # %1 se generó por la base de datos\n%2")
                           .arg(failure.number)
                           .arg(failureOf(db, QStringLiteral("error de la base de datos")).text);
        return failure;
    };
    Transaction transaction(db);
    if (!transaction.isActive())
        return failed();
    // The same key condition deletes from the four tables in turn; the first failed delete returns
    // before the commit.
    for (const char* table : {"Cabecera", "Rubro7Cab", "Rubro7Det", "LocalizacionProyecto"}) {
        if (!db.run(QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(table)) +
                        ApplicationKey::condition(1),
                    key.values()))
            return failed();
    }
    if (!transaction.commit())
        return failed();
    return {};
}
