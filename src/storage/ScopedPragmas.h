#pragma once

#include <QVariant>

class Database;

// The connection's page cache set to another size for the length of one piece of work, and its own size
// back afterwards. A larger cache serves a long piece of work (an import, a generation): a page kept in it
// is neither decrypted again nor spilled to the file before the commit. A smaller one serves a large sort,
// whose memory grows with the cache.
class CacheSize {
  public:
    CacheSize(Database& db, int kibibytes);
    ~CacheSize();
    CacheSize(const CacheSize&) = delete;
    CacheSize& operator=(const CacheSize&) = delete;

  private:
    Database& m_db;
    QVariant m_previous;
};

// For the length of one piece of work, the connection's writes skip the tables' CHECK constraints: for a
// writer that has already held every value to the same rules, on another thread. Statements prepared before
// are compiled again at their next run, on entering and on leaving.
class UncheckedWrites {
  public:
    explicit UncheckedWrites(Database& db);
    ~UncheckedWrites();
    UncheckedWrites(const UncheckedWrites&) = delete;
    UncheckedWrites& operator=(const UncheckedWrites&) = delete;

    // Whether the connection took the setting; when it did not, the constraints still apply.
    bool isActive() const { return m_active; }

  private:
    Database& m_db;
    bool m_active = false;
};
