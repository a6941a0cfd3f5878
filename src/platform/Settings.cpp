/*
 * Starts from built-in defaults and replaces each value whose key is found in the program's ini
 * file, so a missing file or key keeps the default. The PDF folder also depends on whether the
 * program folder can be written.
 */
#include "platform/Settings.h"

#include "platform/DataFolder.h"

#include <QDir>
#include <QSettings>

Settings Settings::defaults() {
    Settings s;
    s.helpDeskEmail = QStringLiteral("mesadeayuda@ley48217.gob.ar");
    s.helpDeskTelephone = QStringLiteral("0800-999-48217");
    s.disketteMountPoint = QStringLiteral("/media/floppy");
    s.pdfFolder = QDir::homePath() + QStringLiteral("/Ley48217G-PDF");
    return s;
}

Settings Settings::load(const QString& programFolder) {
    Settings s = defaults();
    QSettings ini(DataFolder::settingsFileOf(programFolder, QString::fromLatin1(FileName)),
                  QSettings::IniFormat);
    // The password's default is empty, so without this key no database opens.
    s.databasePassword = ini.value(QStringLiteral("Database/Password"), s.databasePassword).toString();
    s.helpDeskEmail = ini.value(QStringLiteral("HelpDesk/Email"), s.helpDeskEmail).toString();
    s.helpDeskTelephone = ini.value(QStringLiteral("HelpDesk/Telephone"), s.helpDeskTelephone).toString();
    s.disketteMountPoint =
        ini.value(QStringLiteral("Media/DisketteMountPoint"), s.disketteMountPoint).toString();
    // A configured folder wins. Otherwise a read-only program folder sends PDFs to the user's data
    // folder, and a writable one keeps the folder under home.
    const QString pdf = ini.value(QStringLiteral("Printing/PdfFolder")).toString();
    if (!pdf.isEmpty())
        s.pdfFolder = pdf;
    else if (!DataFolder::canWrite(programFolder))
        s.pdfFolder = DataFolder::userFolder() + QStringLiteral("/PDF");
    return s;
}
