#pragma once

#include "platform/Outcome.h"
#include "platform/Settings.h"

#include <QDate>
#include <QList>
#include <QString>

class Database;
struct ContextoTrabajo;

// One thing the review found: what it is about (the application, its location, an operation or one of its
// items, named so that the user can find it on its screen), the field's caption (empty when the finding is
// about the whole) and the message the check itself gives.
struct ReviewFinding {
    QString operation;
    QString field;
    QString message;

    bool operator==(const ReviewFinding&) const = default;

    // The three texts on one line each, line breaks of a message folded into spaces.
    QStringList columns() const;
};

// The review of the active application before generating: every check that the register, the location
// screen, the operation screens and the generation dialog make, run over everything stored, each finding
// listed instead of stopping at the first. The checks are those of their own services; this only gathers
// the stored values as the screens would show them and names what each finding is about. Stores nothing.
class ApplicationReview {
  public:
    // The context gives the open application database, the active application with its filing date and
    // investment type, the taxpayer, the separators and the host folder (the CUIT exception lists). The
    // reference tables are read from `programFolder`.
    ApplicationReview(const ContextoTrabajo& context, const Settings& settings, const QString& programFolder,
                      QDate today);

    // Every finding, in order: the application, its location, the operations in stored order each followed
    // by its items, and the generation's warnings about the whole. A read that fails is a failure.
    Outcome<QList<ReviewFinding>> review() const;

    // Writes the findings into the table the findings report reads (Tbl_Errores, which the import's report
    // reads too and which each run empties): one row a finding, numbered from 1, a text longer than the
    // column continued on rows with the same number. All or nothing.
    static Outcome<> record(Database& db, const QList<ReviewFinding>& findings);

    // What the user is told when there is nothing to mend.
    static QString noFindings();

  private:
    const ContextoTrabajo& m_context;
    Settings m_settings;
    QString m_programFolder;
    QDate m_today;
};
