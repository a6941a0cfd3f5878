#pragma once

#include "filing/CopioArchivo.h"
#include "filing/SummaryData.h"
#include "platform/Drives.h"
#include "platform/DrivesFormat.h"
#include "platform/Outcome.h"
#include "platform/Settings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Messages;
struct ContextoTrabajo;

// Media output: takes the filing file of the temporary folder (ArchivoPresentacion of the working context) to
// the medium the taxpayer hands in, after printing the summary form. The diskette route (folder text "A:",
// the drive being the settings' diskette mount point) splits a file too large for one diskette and asks for
// each diskette; the folder route copies the file whole into a folder. The window frmSoportes and the batch
// tool use it alike.
class MediaOutput {
  public:
    // The status line of the window: a text, or an empty text to clear it.
    using Status = std::function<void(const QString& text)>;
    // The time ("hh:mm:ss") at which each line of the file was read while it is split onto diskettes.
    using LineTime = std::function<void(const QString& time)>;
    // Prints the summary form (ImprimoResumen) with the dialog's values and the folder text and tells
    // whether the form was made; it reports its own failures and the copy goes on whatever happens.
    using Summary =
        std::function<bool(const SummaryData& summary, const QString& folder, const Status& status)>;

    // The drive the diskette route shows.
    static constexpr const char* DisketteDrive = "A:";

    // How accepting ended when nothing failed. A failure on the folder route or while splitting is the
    // outcome's Failure (number 70 write-protected, 52 not available, 61 full, 75 other): the window closes
    // and the generation dialog reports it, offering a retry for 70 and 52. A refusal (no filing file yet,
    // no diskette in the drive) leaves everything as it was and the window open; its caller shows it.
    enum class End {
        Copied,    // the file is on the medium; the window closes
        Stopped,   // stopped by the user or by a diskette copy that failed; the window stays open
        FirstTab,  // the user declined the number of diskettes; the window shows its first tab
    };

    MediaOutput(Messages& messages, const ContextoTrabajo& context, Settings settings);

    void setSummary(Summary summary) { m_summary = std::move(summary); }
    void setStatus(Status status) { m_status = std::move(status); }
    void setLineTime(LineTime lineTime) { m_lineTime = std::move(lineTime); }
    void setFreeSpace(CopioArchivo::FreeSpace freeSpace) { m_freeSpace = std::move(freeSpace); }
    // Whether a diskette is mounted at the mount point (Drives::isMountPoint unless replaced).
    void setMounted(std::function<bool(const QString& mountPoint)> mounted) {
        m_mounted = std::move(mounted);
    }

    // The accept button ("Si") with the window's folder text.
    Outcome<End> accept(const QString& folder, const SummaryData& summary);
    // The leave button ("No"): deletes the filing file, its parts and the control file from the temporary
    // folder.
    void leave();

    // The diskette route is taken when the folder text begins with "A" (either case).
    static bool isDisketteRoute(const QString& folder);
    // The folder route's rules for choosing where the copy goes.
    // The folder offered first: where the program writes (a read-only program folder could not take the
    // copy), without its final separator.
    static QString offeredFolder(const QString& programFolder);
    // The drive that holds the path: the one whose root begins it, the longest when several do; -1 for none.
    static int driveOf(const QList<Drive>& drives, const QString& path);
    // What a chosen drive allows. A RAM disk is refused; a drive that cannot be read is warned about and
    // listed all the same.
    struct DriveChoice {
        QString warning;
        bool canCreate = true;            // folders can be made on it: not a removable disk, not a CD
        bool canBrowse = true;            // another folder may be picked or typed: not a CD
        bool takesOfferedFolder = false;  // a CD cannot take the copy: the offered folder is the destination
    };
    static Outcome<DriveChoice> chooseDrive(const Drive& drive);
    // Makes the folder `name` inside `base` (the folder text, ending in its separator) and gives its path. A
    // name that is empty or of 255 characters or more is refused without a message.
    static Outcome<QString> createFolder(const QString& base, const QString& name);

    // What formatting the diskette came to, as the diskette tab tells it.
    static QString formatReport(const FormatResult& result);

    // The filing file in the temporary folder.
    QString filingFile() const;
    // How many diskettes the file needs: the number of parts the split makes (1 when it fits one diskette).
    int diskettes() const;

  private:
    Outcome<End> copyToDiskettes(int count);
    bool disketteMounted() const;
    Outcome<End> copyToFolder(const QString& folder);
    void removeTemporaryFiles() const;
    void showStatus(const QString& text) const;
    bool ask(const QString& text) const;

    Messages& m_messages;
    const ContextoTrabajo& m_context;
    Settings m_settings;
    Summary m_summary;
    Status m_status;
    LineTime m_lineTime;
    CopioArchivo::FreeSpace m_freeSpace;
    std::function<bool(const QString& mountPoint)> m_mounted = &Drives::isMountPoint;
    QStringList m_parts;
    QString m_control;
};
