#pragma once

#include "host/TaxpayerEntry.h"
#include "platform/Settings.h"

#include <QWidget>

#include <functional>

class Messages;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The host stand-in's window on a desktop without the host platform: lists the taxpayers registered in the
// host folder, registers one (the same fields and checks as `ley48217g-host add-taxpayer`) and starts the
// desktop program with the chosen CUIT, as the host platform would.
class LauncherWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* HelpPage = "ley48217g-host.html";

    // Starts a program with its arguments, detached; false when it could not be started.
    using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;

    LauncherWindow(QString programFolder, QString hostFolder, Messages& messages, Starter starter = {},
                   QWidget* parent = nullptr);

    // Reads the registered taxpayers again; false (the reason shown) when the host database cannot be read.
    bool refresh();
    // The CUIT texts listed, in order.
    QStringList listedCuits() const;

  private:
    void registerTaxpayer();
    void startProgram();
    void showHelp();
    QLineEdit* field(TaxpayerEntry::Field which) const;

    QString m_programFolder;
    QString m_hostFolder;
    Settings m_settings;
    Messages& m_messages;
    Starter m_starter;

    QTreeWidget* m_list = nullptr;
    QPushButton* m_start = nullptr;
    QLineEdit* m_cuit = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_closingMonth = nullptr;
    QLineEdit* m_street = nullptr;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_locality = nullptr;
    QLineEdit* m_postalCode = nullptr;
    QLineEdit* m_province = nullptr;
    QCheckBox* m_noDomicile = nullptr;
    QCheckBox* m_noActivity = nullptr;
    QPushButton* m_register = nullptr;
};
