#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Holds a lock that no second running instance of the program in the same program folder can take. The lock
// lives in the temporary folder and is released when this object goes, or when the process ends.
class SingleInstance {
  public:
    explicit SingleInstance(QString lockFolder = QString());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another instance holds the lock for this program folder.
    bool acquire(const QString& programFolder);
    bool isHeld() const;

  private:
    QString m_lockFolder;
    std::unique_ptr<QLockFile> m_lock;
};
