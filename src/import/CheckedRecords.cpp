/*
 * Runs the reading and checking of an import file on its own thread and hands the results to the
 * caller in batches of 256 lines, through a queue of at most 8 ready batches. All queue state sits
 * behind one mutex and one condition variable. The reading thread waits in hand() while the queue
 * is full. The caller waits in next() while the queue is empty. Batches the caller has finished go
 * back through m_spent and are freed on the reading thread. The destructor sets m_stopped so that
 * a waiting hand() gives up, then joins the thread.
 */
#include "import/CheckedRecords.h"

#include "import/AcceptedRecords.h"
#include "import/ImportApplication.h"
#include "import/ImportKind.h"
#include "import/ImportLookups.h"
#include "import/LineReader.h"
#include "import/RecordDesign.h"
#include "import/RecordOutcome.h"

namespace {

// Enough records per hand-over that the lock is rare, few enough batches that memory stays small.
constexpr std::size_t kLinesPerBatch = 256;
// At most 8 × 256 = 2048 checked lines wait for the caller at any time.
constexpr std::size_t kBatchesAhead = 8;

}  // namespace

CheckedRecords::CheckedRecords(QIODevice& file, const RecordDesign& design, const ImportKindRules& kind,
                               ImportLookups& lookups, const ImportApplication& application,
                               AcceptedRecords& accepted)
    : m_file(file),
      m_design(design),
      m_kind(kind),
      m_lookups(lookups),
      m_application(application),
      m_accepted(accepted),
      m_thread([this] { read(); }) {}

CheckedRecords::~CheckedRecords() {
    {
        // The flag is set under the lock, so that a hand() waiting on the condition cannot miss it
        // between its test and its sleep.
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

const CheckedRecords::Line* CheckedRecords::next() {
    // The lock is taken only when the current batch is used up, so 255 of every 256 calls return
    // without it.
    if (m_taken == m_taking.size()) {
        std::unique_lock lock(m_mutex);
        // Wakes once a batch is ready, or once the reader has ended; an ended reader with an empty
        // queue gives null.
        m_changed.wait(lock, [this] { return !m_ready.empty() || m_ended; });
        // The finished batch is not destroyed here but queued for the reading thread, which frees
        // it in its next hand().
        if (!m_taking.empty())
            m_spent.push_back(std::move(m_taking));
        if (m_ready.empty())
            return nullptr;
        m_taking = std::move(m_ready.front());
        m_ready.pop_front();
        m_taken = 0;
        lock.unlock();
        // Wakes a reader waiting in hand() for room in the queue.
        m_changed.notify_all();
    }
    return &m_taking[m_taken++];
}

void CheckedRecords::read() {
    LineReader reader(m_file);
    QStringList fields;
    Batch batch;
    batch.reserve(kLinesPerBatch);
    bool more = true;
    while (more) {
        Line line;
        const Outcome<std::optional<QString>> text = reader.next();
        if (!text.ok()) {
            line.state = Line::State::ReadFailed;
            line.error = text.message();
            // The failing line is still queued, so it is the last line the caller sees.
            more = false;
        } else if (text.value()) {
            line = checked(*text.value(), fields);
            line.length = reader.lastLength();
            // Only Checked and Short lines let reading go on; after an Uncut or LookupFailed line
            // nothing more is read.
            more = line.state == Line::State::Checked || line.state == Line::State::Short;
        } else {
            // The end of the file adds no line.
            break;
        }
        batch.push_back(std::move(line));
        if (batch.size() == kLinesPerBatch) {
            // False means the caller stopped, and the thread returns at once without marking an
            // end.
            if (!hand(std::move(batch)))
                return;
            batch = Batch();
            batch.reserve(kLinesPerBatch);
        }
    }
    // The last partial batch: 600 lines go out as 256, 256 and 88.
    if (!batch.empty())
        hand(std::move(batch));
    {
        const std::lock_guard lock(m_mutex);
        // Set only after the last hand(), so next() returns null only once every ready batch is
        // taken.
        m_ended = true;
    }
    m_changed.notify_all();
}

// `fields` is reused from line to line, so cutting does not allocate a new list for each line.
CheckedRecords::Line CheckedRecords::checked(const QString& text, QStringList& fields) const {
    Line line;
    if (text.size() < m_design.recordLength()) {
        line.state = Line::State::Short;
        return line;
    }
    if (!m_design.cut(text, m_kind.fieldCount, &fields)) {
        line.state = Line::State::Uncut;
        return line;
    }
    const RecordOutcome outcome = m_kind.checks(fields, m_lookups, m_application);
    // A look-up failure is read from the look-ups after the checks ran, and it overrides any
    // staging.
    if (!m_lookups.failure().isEmpty()) {
        line.state = Line::State::LookupFailed;
        line.error = m_lookups.failure();
    } else if (outcome.passed()) {
        line.staged = outcome.staged.values(m_application.key);
        m_accepted.look(line.staged, line.looked);
    }
    line.findings = outcome.findings;
    return line;
}

bool CheckedRecords::hand(Batch&& batch) {
    std::vector<Batch> spent;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_ready.size() < kBatchesAhead || m_stopped; });
        if (m_stopped)
            return false;
        m_ready.push_back(std::move(batch));
        // The spent batches are swapped out under the lock, and `spent` frees them once this scope
        // is left.
        spent.swap(m_spent);
    }
    m_changed.notify_all();
    return true;  // the spent batches are freed here, outside the lock
}
