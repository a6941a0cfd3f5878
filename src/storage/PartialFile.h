#pragma once

#include <QString>

// A database file being made under a temporary name: removed, with its rollback journal, unless kept.
class PartialFile {
  public:
    explicit PartialFile(QString path) : m_path(std::move(path)) {}
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    QString path() const { return m_path; }
    // The file has been renamed into place (or must stay): it is no longer removed.
    void keep() { m_kept = true; }

    // Removes the file and its journal; true when neither is left.
    static bool remove(const QString& path);
    // Something (a file, a folder, even a dangling link) holds the name.
    static bool isOccupied(const QString& path);

  private:
    QString m_path;
    bool m_kept = false;
};
