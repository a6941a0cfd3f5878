#pragma once

#include "import/AcceptedRecords.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class ImportLookups;
class QIODevice;
class RecordDesign;
struct ImportApplication;
struct ImportKindRules;

// Reads an import file's lines, cuts them into fields and runs the kind's record checks on a thread of its
// own, a few batches ahead of the caller, who writes what they give: reading and checking then overlap with
// the database's inserting and encrypting. Lines come out in file order. Until the object is destroyed, the
// file, the design, the kind, the look-ups, the application and the accepted records' look() belong to its
// thread. The lines the caller is done with go back to that thread to be freed, so that the caller's thread
// spends no time on memory the other one allocated.
class CheckedRecords {
  public:
    struct Line {
        enum class State {
            Checked,       // the checks gave these findings, or these values to write
            Short,         // shorter than the design's record
            Uncut,         // the design could not cut it; nothing follows
            LookupFailed,  // a look-up could not be read; error says why and nothing follows
            ReadFailed,    // the file could not be read here; error says why and nothing follows
        };
        State state = State::Checked;
        qsizetype length = 0;  // bytes of the line, without its end
        QStringList findings;
        QVariantList staged;             // the values to write, when there are no findings
        AcceptedRecords::Looked looked;  // what AcceptedRecords::look() made of them
        QString error;
    };

    CheckedRecords(QIODevice& file, const RecordDesign& design, const ImportKindRules& kind,
                   ImportLookups& lookups, const ImportApplication& application, AcceptedRecords& accepted);
    // Stops the reading thread and waits for it.
    ~CheckedRecords();
    CheckedRecords(const CheckedRecords&) = delete;
    CheckedRecords& operator=(const CheckedRecords&) = delete;

    // The next line in file order, valid until the following call; null after the last.
    const Line* next();

  private:
    using Batch = std::vector<Line>;

    void read();
    Line checked(const QString& text, QStringList& fields) const;
    // Hands a batch to the caller's side, waiting while enough are ready; false once stopped.
    bool hand(Batch&& batch);

    QIODevice& m_file;
    const RecordDesign& m_design;
    const ImportKindRules& m_kind;
    ImportLookups& m_lookups;
    const ImportApplication& m_application;
    AcceptedRecords& m_accepted;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_ready;
    std::vector<Batch> m_spent;  // taken by the caller, to be freed by the reading thread
    bool m_stopped = false;      // the caller wants no more
    bool m_ended = false;        // the reading thread handed its last batch

    Batch m_taking;
    std::size_t m_taken = 0;

    std::thread m_thread;  // last, so that it starts after everything it uses
};
