#pragma once

#include "platform/Outcome.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Database;

// Encrypted copies of the application database, and putting one back in its place.
namespace Backup {

// "Ley48217G-AAAAMMDD-HHMMSS.bak": the copy written at `when`; the n-th copy of one second, from the second
// on, "Ley48217G-AAAAMMDD-HHMMSS-n.bak".
QString fileName(const QDateTime& when, int n = 1);
// "Ley48217G-antes-de-restaurar-AAAAMMDD-HHMMSS.MDB": the database a restore at `when` replaced; numbered
// as fileName() when one second sees several restores.
QString keptName(const QDateTime& when, int n = 1);

// Writes an encrypted copy of the program folder's application database into `folder`, under a temporary
// name renamed when complete to the first free fileName(now, n), and verifies it: it opens with the password
// and holds the same rows in every table. The path of the copy, or a failure saying why (nothing is left in
// `folder` then). No file is ever replaced.
Outcome<QString> write(const QString& programFolder, const QString& password, const QString& folder,
                       const QDateTime& now);

// What a copy holds: one line per application, the CUIT first, then the columns the register lists.
struct Contents {
    QList<QStringList> applications;
};

// Checks a copy before a restore: it opens with the password, has every table and view of the program's
// schema and one version row no newer than `programVersion`. A failure saying why otherwise.
Outcome<Contents> check(const QString& file, const QString& password, const QString& programVersion);

// The steps of a restore, each leaving the application database's name holding a whole database: the
// current one until the last step renames the copy into its place.
class Restore {
  public:
    Restore(const QString& programFolder, QString password, QString file, QString programVersion);
    ~Restore();
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

    // Checks the copy and takes the current database for the restore: a failure when the copy is refused or
    // another program holds the database.
    Outcome<> prepare();
    // Copies the checked file beside the database, under a temporary name, and checks the copy again.
    Outcome<> stage();
    // Keeps the current database beside it as the first free keptName(now, n).
    Outcome<> keepCurrent(const QDateTime& now);
    // Renames the staged copy into the database's place in one step.
    Outcome<> putInPlace();

    // stage(), keepCurrent() and putInPlace() in turn, up to the first that fails.
    Outcome<> complete(const QDateTime& now);
    // prepare() and complete().
    Outcome<> run(const QDateTime& now);

    const Contents& contents() const { return m_contents; }
    QString keptPath() const { return m_kept; }

  private:
    QString m_database;
    QString m_password;
    QString m_staged;
    QString m_file;
    QString m_programVersion;
    QString m_kept;
    Contents m_contents;
    // From prepare() to the end the current database is held exclusively, by its file lock (which the
    // desktop program holds while it runs) and by a transaction (which any other connection would block), so
    // that nothing writes to it in between.
    int m_lock = -1;
    std::unique_ptr<Database> m_holder;
    bool m_placed = false;
};

}  // namespace Backup
