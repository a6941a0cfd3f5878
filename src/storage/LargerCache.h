#pragma once

#include <QVariant>

class Database;

// A larger page cache for the length of one long piece of work (an import, a generation): a page kept in the
// cache is neither decrypted again nor spilled to the file before the commit. The connection's own size
// comes back afterwards.
class LargerCache {
  public:
    LargerCache(Database& db, int kibibytes);
    ~LargerCache();
    LargerCache(const LargerCache&) = delete;
    LargerCache& operator=(const LargerCache&) = delete;

  private:
    Database& m_db;
    QVariant m_previous;
};
