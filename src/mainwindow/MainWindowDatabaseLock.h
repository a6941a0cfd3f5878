#pragma once

#include "platform/Outcome.h"

#include <QString>

// Proves at loading that no other process uses the application database file, and then keeps the proof
// true for the run. On Linux the proof is an exclusive flock taken and released at once; a shared flock is
// then held until release(), so that another instance's (or another process's) exclusive check fails.
class MainWindowDatabaseLock {
  public:
    MainWindowDatabaseLock() = default;
    ~MainWindowDatabaseLock();
    MainWindowDatabaseLock(const MainWindowDatabaseLock&) = delete;
    MainWindowDatabaseLock& operator=(const MainWindowDatabaseLock&) = delete;

    // Opens the existing file (never creates it), takes the exclusive lock without waiting, releases it and
    // holds the shared one. A failure when the file is missing, cannot be opened or is in use: the system's
    // error number, the path and a sentence for the user.
    Outcome<> acquire(const QString& path);
    // Closing the descriptor also drops this process's record locks on the file, so the database connection
    // must be closed first.
    void release();
    bool isHeld() const { return m_fd >= 0; }

  private:
    int m_fd = -1;
};
