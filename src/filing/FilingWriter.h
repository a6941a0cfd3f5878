#pragma once

#include "filing/FilingWritten.h"

#include <QDateTime>
#include <QString>

#include <functional>

class Database;
struct ContextoTrabajo;

// What the generation dialog hands to the writer.
struct FilingRequest {
    double nCantidadR2 = 0;  // the application's item count
    double nDestinado = 0;   // benefit total + quota-without-benefit total + quota-with-benefit total
};

// GeneroPresentacion: writes the filing file of the active application of the working context into its
// temporary folder and stores the verification number.
//
// Everything is read, numbered and laid out first; an application with more than MaxItems items, or a
// value too wide for its field, is refused before anything is written. The file is then written under a
// temporary name beside its final one and renamed when complete; the new item numbers (first generation) and
// NroVerificador are changed in one transaction committed only once the file is complete. On success the
// working context's NroVerificadorActivo is set; the file written is the outcome's value.
class FilingWriter {
  public:
    // Item numbers and the trailer's item count are four digits wide.
    static constexpr int MaxItems = 9999;

    // The verification component: cuit, clave, importe, hora; returns the number as text.
    using VerificationComponent =
        std::function<QString(const QString&, const QString&, const QString&, const QString&)>;
    // Called after each record written with its ordinal and the number of records of the file.
    using Progress = std::function<void(int nReg, int nMaximo)>;
    using StartClock = std::function<QDateTime()>;

    FilingWriter(Database& db, ContextoTrabajo& context);

    void setVerificationComponent(VerificationComponent component) { m_verification = std::move(component); }
    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // The time at which a generation starts (its "hhmmss" goes to the verification component).
    void setStartClock(StartClock clock) { m_startClock = std::move(clock); }

    Outcome<FilingWritten> GeneroPresentacion(const FilingRequest& request);

    // Format(number, "000000") + "F48217G.TXT".
    static QString fileName(const QString& verificationNumber);
    // The program file whose date the trailer carries.
    static QString programFile(const QString& programFolder);

  private:
    Database& m_db;
    ContextoTrabajo& m_context;
    VerificationComponent m_verification;
    Progress m_progress;
    StartClock m_startClock;
};
