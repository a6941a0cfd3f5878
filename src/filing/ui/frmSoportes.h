#pragma once

#include "filing/MediaOutput.h"
#include "filing/SummaryData.h"
#include "platform/Drives.h"
#include "platform/DrivesFormat.h"
#include "platform/Settings.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <optional>

class Messages;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStatusBar;
class QTabWidget;
struct ContextoTrabajo;

// Media output: the window that takes the filing file to diskettes ("Vía disquete") or to a folder
// ("Generación de Archivo"), printing the summary form first. The rules are MediaOutput's; this window
// gathers the folder text and shows the outcome. The generation dialog sets `summary` and the summary hook,
// calls Inicializo() and reads outcome().
class frmSoportes : public QDialog {
    Q_OBJECT
  public:
    using DriveList = std::function<QList<Drive>()>;

    // drives: the machine's drives (Drives::mounted when empty).
    frmSoportes(Messages& messages, ContextoTrabajo& context, const Settings& settings, DriveList drives = {},
                QWidget* parent = nullptr);

    SummaryData summary;  // nCant1..3, nIVA1..3 and the responsible person, for the summary form

    // ImprimoResumen, called after the printer question; its failure never stops the copy.
    void setSummary(MediaOutput::Summary summary) { m_output.setSummary(std::move(summary)); }

    // The platform services the window asks; tests replace them.
    std::function<QString(const QString& title, const QString& text)> askText;  // an input box; empty: none
    // A folder picker opened at `from`; empty when none was chosen.
    std::function<QString(const QString& from)> chooseFolder;
    std::function<std::optional<FormatTool>(const QString& mountPoint)> formatTool;
    // Runs the tool and waits for it.
    std::function<FormatResult(const FormatTool& tool)> runFormat;

    // Puts the button pictures, restores the normal pointer and shows the window modally (ScreenOpener);
    // returns how media output ended.
    Outcome<MediaOutput::End> Inicializo();
    // Copied when the file reached the medium; the failure, with its number, for the generation dialog;
    // Stopped when the user left without copying.
    const Outcome<MediaOutput::End>& outcome() const { return m_result; }
    MediaOutput& output() { return m_output; }

    // LlenocmbUnidades2: the drives, in the order the system reports them.
    static QStringList LlenocmbUnidades2(const QList<Drive>& drives);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void build();
    QWidget* buildDiskette();
    QWidget* buildFolder();
    QWidget* buildButtons();

    void tabChanged(int tab);
    void driveChosen(int index);
    void listFolder(const QString& path);
    void folderClicked(QListWidgetItem* item);
    void folderEntered(QListWidgetItem* item);
    void makeFolder();
    void browse();
    void folderTyped();
    void format();
    void acceptChosen();
    void leave();
    void finish(const Outcome<MediaOutput::End>& result);
    void showStatus(const QString& text);
    QString programFolder() const;

    Messages& m_messages;
    ContextoTrabajo& m_context;
    Settings m_settings;
    MediaOutput m_output;
    QList<Drive> m_drives;
    QString m_path;  // the folder list's path
    Outcome<MediaOutput::End> m_result = MediaOutput::End::Stopped;
    bool m_closing = false;

    QTabWidget* m_tabs = nullptr;
    QComboBox* m_disketteDrives = nullptr;
    QPushButton* m_formatButton = nullptr;
    QLineEdit* m_folder = nullptr;
    QPushButton* m_browseButton = nullptr;
    QComboBox* m_folderDrives = nullptr;
    QListWidget* m_folderList = nullptr;
    QPushButton* m_createButton = nullptr;
    QCheckBox* m_internet = nullptr;
    QLabel* m_verificationNumber = nullptr;
    QPushButton* m_yes = nullptr;
    QPushButton* m_no = nullptr;
    QStatusBar* m_statusBar = nullptr;
};
