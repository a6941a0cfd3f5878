/*
 * Runs one import: prepare() empties the staging and findings tables and checks that the file
 * exists. importFile() tries the direct route first and falls back on the staged route followed by
 * a separate commit. Both routes share readAndCheck, which pulls checked lines from
 * CheckedRecords, writes their findings and hands accepted records to an AcceptedRecords. That
 * object is DirectImport on the direct route and StagingRecords on the staged one. Every outcome
 * is a RunResult built by the helpers below. The optional progress and cancel callbacks are called
 * per line, and an optional RecordSource replaces the file's lines.
 */
#include "import/ImportEngine.h"

#include "import/CheckedRecords.h"
#include "import/CrossRecordChecks.h"
#include "import/ImportCommit.h"
#include "import/ImportLookups.h"
#include "import/ImportTables.h"
#include "import/RecordOutcome.h"
#include "storage/Database.h"
#include "storage/ScopedPragmas.h"
#include "storage/Transaction.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

const QString ImportEngine::LongitudMenor =
    QStringLiteral("La longitud del registro es menor a la indicada por diseño de registro");
const QString ImportEngine::FormatoIncorrecto = QStringLiteral("El archivo tiene formato incorrecto");
const QString ImportEngine::FormatoODisenio = QStringLiteral(
    "El archivo tiene formato incorrecto o el Diseño de Registro no concuerda con el archivo a importar");
const QString ImportEngine::NoImportado = QStringLiteral("No se ha podido importar el archivo indicado");
const QString ImportEngine::Cancelada =
    QStringLiteral("La importación fue cancelada: las operaciones cargadas no se modificaron.");

namespace {

using RunResult = ImportEngine::RunResult;
using Status = RunResult::Status;

using Reason = RunResult::Reason;

RunResult ended(Status status, qint64 records = 0) {
    RunResult outcome;
    outcome.status = status;
    outcome.records = records;
    return outcome;
}

RunResult stopped(Reason reason, const QString& message, qint64 records = 0, int number = 0) {
    // Only a stop for cancelling gets the Cancelled status; any other reason is a Failed run.
    RunResult outcome = ended(reason == Reason::Cancelled ? Status::Cancelled : Status::Failed, records);
    outcome.reason = reason;
    outcome.message = message;
    outcome.number = number;
    return outcome;
}

// A failure of the database that is not the file's: its number, who reported it and its description.
RunResult storageFailure(const Failure& failure, qint64 records = 0) {
    return stopped(Reason::Storage,
                   QStringLiteral("Error # ") + QLatin1Char(' ') + QString::number(failure.number) +
                       QStringLiteral(" se generó por SQLCipher\r") + failure.text,
                   records, failure.number);
}

// The last statement `db` refused: the file's fault when the database refused its values, the storage's
// otherwise.
RunResult refusedStatement(const Database& db, qint64 records = 0) {
    // Values the database refused are blamed on the file's format and design; any other refusal is
    // reported as a storage failure.
    if (db.lastErrorIsAboutValues())
        return stopped(Reason::FileFormat, ImportEngine::FormatoODisenio, records);
    return storageFailure(failureOf(db, QStringLiteral("La base de datos no respondió.")), records);
}

RunResult unreadable(const QString& why, qint64 records = 0) {
    return stopped(Reason::Reading, QStringLiteral("No se pudo leer el archivo a importar: %1").arg(why),
                   records);
}

// About how many records a file holds, from its size.
qint64 expectedRecords(const RecordDesign& design, const QString& path) {
    // The divisor is at least 1, so a design of zero length cannot divide by zero: 10000 bytes at
    // 200 per record give 50. It only sizes the direct route's work.
    return QFileInfo(path).size() / std::max<qint64>(1, design.recordLength());
}

// The estimate of the progress bar: as if every line were as long as the current one.
int percentOf(qsizetype lineLength, qint64 record, qint64 fileSize) {
    // An empty or unknown size counts as done.
    if (fileSize <= 0)
        return 100;
    // A 200-character line at record 10 of a 4000-byte file gives 200 × 10 × 100 / 4000 = 50;
    // uneven lines can overshoot, hence the clamp.
    const double percent = double(lineLength) * double(record) * 100.0 / double(fileSize);
    return int(std::clamp(percent, 0.0, 100.0));
}

// The staged rows are read several times, and the rows of a direct run are all written by one commit.
constexpr int kImportCache = 32 * 1024;  // KiB

// The staging route: every accepted record is written to Rubro7Tmp, checked across records and committed
// afterwards.
class StagingRecords : public AcceptedRecords {
  public:
    StagingRecords(Database& db, const ApplicationKey& key) : m_tables(db), m_key(key) {}

    // Each accepted record is written to the staging table at once. This route never reports a
    // record unusual, and its discard and finish always succeed.
    Step take(const QVariantList& staged, const Looked&) override {
        return m_tables.GrabaTmp(staged) ? Step::Taken : Step::Failed;
    }
    bool discard() override { return true; }
    Step finish() override { return Step::Taken; }
    bool needsChecksAcross() const override { return true; }

  private:
    ImportTables m_tables;
    const ApplicationKey& m_key;
};

}  // namespace

ImportEngine::ImportEngine(Database& db, ImportLookups& lookups, ImportApplication application)
    : m_db(db), m_lookups(lookups), m_application(std::move(application)) {}

QString ImportEngine::verificando(qint64 record) {
    return QStringLiteral("Verificando el Nº de registro: ") + QString::number(record);
}

QString ImportEngine::totalLeidos(qint64 records) {
    return QStringLiteral("Total de registro leídos: ") + QString::number(records);
}

QString ImportEngine::extensionRefusal(const QString& path) {
    const QString extension = path.right(3).toLower();
    if (extension == QLatin1String("txt") || extension == QLatin1String("prn"))
        return {};
    return QStringLiteral("Debe seleccionar un archivo con extensión TXT o PRN");
}

void ImportEngine::report(qint64 record, int percent, const QString& status) {
    if (m_progress)
        m_progress(Progress{record, percent, status});
}

std::optional<ImportEngine::RunResult> ImportEngine::prepare(const ImportKindRules& kind,
                                                             const QString& path) {
    // Staging, and findings too when the kind asks for it, are emptied before the file is looked
    // for.
    ImportTables tables(m_db);
    if (!tables.emptyStaging(kind) || (kind.emptiesFindingsFirst && !tables.emptyFindings()))
        return refusedStatement(m_db);
    // For other kinds a missing file therefore leaves the previous findings listed.
    if (!QFileInfo(path).isFile())
        return stopped(Reason::Reading, kind.missingFile);
    if (!kind.emptiesFindingsFirst && !tables.emptyFindings())
        return refusedStatement(m_db);
    return std::nullopt;
}

// Staged route only: nothing is stored until the caller calls commit().
ImportEngine::RunResult ImportEngine::run(ImportKind kindCode, const RecordDesign& design,
                                          const QString& path) {
    const ImportKindRules& kind = ImportKindRules::of(kindCode);
    if (std::optional<RunResult> failed = prepare(kind, path))
        return *failed;
    return stagedRun(kind, design, path);
}

ImportEngine::RunResult ImportEngine::stagedRun(const ImportKindRules& kind, const RecordDesign& design,
                                                const QString& path) {
    // Staging and findings are written in one transaction for speed; it is committed however the run ends,
    // so that the findings written so far can be listed.
    RunResult outcome;
    {
        Transaction staging(m_db);
        if (!staging.isActive())
            return refusedStatement(m_db);
        StagingRecords accepted(m_db, m_application.key);
        // The staging table takes every record, so the run always ends here.
        outcome =
            readAndCheck(kind, design, path, accepted).value_or(stopped(Reason::FileFormat, FormatoODisenio));
        // A cancelled run keeps nothing: the staging table and the findings are rolled back.
        if (outcome.status != Status::Cancelled && !staging.commit() && outcome.status != Status::Failed)
            outcome = refusedStatement(m_db, outcome.records);
    }
    // Every run that did not pass ends with the "not imported" status at 100%.
    if (outcome.status != Status::Passed)
        report(outcome.records, 100, NoImportado);
    return outcome;
}

std::optional<ImportEngine::RunResult> ImportEngine::directRun(const ImportKindRules& kind,
                                                               const RecordDesign& design,
                                                               const QString& path) {
    // Each early nullopt sends importFile to the staged route.
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return std::nullopt;
    DirectImport direct(m_db, kind, m_application.key, m_directBounds);
    // With a source the count of its records is known, and without one it is estimated from the
    // file size.
    if (!direct.begin(m_source ? qint64(m_source->numbers.size()) : expectedRecords(design, path)))
        return std::nullopt;
    std::optional<RunResult> outcome = readAndCheck(kind, design, path, direct);
    if (!outcome)
        return std::nullopt;
    if (outcome->status == Status::Cancelled) {
        // Rolled back as `direct` and the transaction go out of scope.
        report(outcome->records, 100, NoImportado);
        return outcome;
    }
    if (outcome->status == Status::Passed) {
        const qint64 records = outcome->records;
        // Keeping and committing are tried in order, and a failure of either is reported from the
        // database's last error, which is read before anything else runs.
        if (direct.keep() && transaction.commit())
            return ended(Status::Imported, records);
        const Failure failure = failureOf(m_db);
        report(records, 100, NoImportado);
        return storageFailure(failure, records);
    }
    // Findings or a failure: nothing of the file is kept, only the findings written so far.
    if ((!direct.discard() || !transaction.commit()) && outcome->status != Status::Failed)
        outcome = refusedStatement(m_db, outcome->records);
    report(outcome->records, 100, NoImportado);
    return outcome;
}

std::optional<ImportEngine::RunResult> ImportEngine::readAndCheck(const ImportKindRules& kind,
                                                                  const RecordDesign& design,
                                                                  const QString& path,
                                                                  AcceptedRecords& accepted) {
    ImportTables tables(m_db);
    QFile file(path);
    QBuffer sourceLines;
    // A source replaces the file as the device, but prepare() still needs the path to exist.
    QIODevice* device = &file;
    if (m_source) {
        sourceLines.setData(m_source->lines);
        device = &sourceLines;
    }
    if (!device->open(QIODevice::ReadOnly))
        return unreadable(device->errorString());
    const qint64 fileSize = device->size();
    qint64 record = 0;
    bool passed = true;  // the run's result flag
    // On the first finding the records taken so far are discarded, once; afterwards `passed` is
    // false and later records are checked and listed but not taken. A failed discard is reported
    // like a refused write.
    auto listed = [&](qint64 number, const QString& text) {
        if (passed && !accepted.discard())
            return false;
        passed = false;
        return tables.writeFinding(number, text);
    };
    auto finding = [&](qint64 number, const QString& text) {
        // With a source, the record's position is turned into the source's own number for the
        // finding.
        return listed(m_source ? m_source->numberOf(number) : number, text);
    };
    // The source's own findings up to a record, listed before that record's.
    std::size_t sourceFound = 0;
    // sourceFound only moves forward, and the loop lists findings up to the first one whose record
    // is past `upTo`. Findings must therefore come in record order, and one that is out of order
    // waits until a later record.
    auto sourceFindings = [&](qint64 upTo) {
        for (; m_source && sourceFound < m_source->findings.size(); ++sourceFound) {
            const RecordSource::Finding& found = m_source->findings[sourceFound];
            if (found.record > upTo)
                break;
            if (!listed(found.number, found.text))
                return false;
        }
        return true;
    };
    // Findings attached to no record, numbered 0 or below, are listed before the first line is
    // read.
    if (!sourceFindings(0))
        return refusedStatement(m_db);
    using State = CheckedRecords::Line::State;
    CheckedRecords lines(*device, design, kind, m_lookups, m_application, accepted);
    while (const CheckedRecords::Line* next = lines.next()) {
        const CheckedRecords::Line& line = *next;
        // A read failure stops the run before the count is incremented, so `records` counts the
        // lines that were read whole.
        if (line.state == State::ReadFailed)
            return unreadable(line.error, record);
        ++record;
        if (m_progress)
            report(record, percentOf(line.length, record, fileSize), verificando(record));
        // Cancelling is checked after each line's progress report, so the run stops with that line
        // counted.
        if (m_cancelled && m_cancelled())
            return stopped(Reason::Cancelled, Cancelada, record);
        if (!sourceFindings(record))
            return refusedStatement(m_db, record);
        // A short line is listed and skipped, while a line that cannot be cut or a failed lookup
        // ends the whole run.
        if (line.state == State::Short) {
            if (!finding(record, LongitudMenor))
                return refusedStatement(m_db, record);
            continue;
        }
        if (line.state == State::Uncut)
            return stopped(Reason::FileFormat, FormatoIncorrecto, record);
        if (line.state == State::LookupFailed)
            return stopped(Reason::Storage, line.error, record);
        for (const QString& text : line.findings)
            if (!finding(record, text))
                return refusedStatement(m_db, record);
        // Once a finding exists, records are no longer handed to `accepted`.
        if (!passed)
            continue;
        switch (accepted.take(line.staged, line.looked)) {
            case AcceptedRecords::Step::Taken:
                break;
            case AcceptedRecords::Step::Unusual:
                // An unusual record abandons this route; the caller falls back on staging.
                return std::nullopt;
            case AcceptedRecords::Step::Failed:
                return refusedStatement(m_db, record);
        }
    }
    // finish() runs only when every record passed, since a discarded route has nothing to finish.
    if (passed && accepted.finish() == AcceptedRecords::Step::Unusual)
        return std::nullopt;
    report(record, 100, totalLeidos(record));

    // Checks across records run only on a clean pass of a route that needs them, and each cross
    // finding turns the run into Findings.
    if (passed && accepted.needsChecksAcross()) {
        auto crossFinding = [&](CrossRecordChecks::Check check, const QString& text) {
            passed = false;
            return tables.writeCrossFinding(int(check), text);
        };
        if (!CrossRecordChecks::run(m_db, kind, m_application.separadorDecimal, crossFinding).ok())
            return refusedStatement(m_db, record);
    }
    return ended(passed ? Status::Passed : Status::Findings, record);
}

ImportEngine::RunResult ImportEngine::commit(ImportKind kind) {
    // The rules are looked up again from the kind code, so a commit must name the same kind as its
    // run.
    const Outcome<> committed = ImportCommit::commit(m_db, ImportKindRules::of(kind), m_application.key);
    if (!committed.ok())
        return storageFailure(committed.failure());
    return ended(Status::Imported);
}

ImportEngine::RunResult ImportEngine::importFile(ImportKind kindCode, const RecordDesign& design,
                                                 const QString& path) {
    const ImportKindRules& kind = ImportKindRules::of(kindCode);
    // Held until importFile returns, so both routes and the commit run with the larger cache.
    CacheSize cache(m_db, kImportCache);
    if (std::optional<RunResult> failed = prepare(kind, path))
        return *failed;
    if (std::optional<RunResult> direct = directRun(kind, design, path))
        return *direct;
    RunResult outcome = stagedRun(kind, design, path);
    if (outcome.status != Status::Passed)
        return outcome;
    const qint64 records = outcome.records;
    // The commit's result carries no count, so the count of the run is copied back onto it.
    outcome = commit(kindCode);
    outcome.records = records;
    if (!outcome.imported())
        report(records, 100, NoImportado);
    return outcome;
}
