#pragma once

#include <QString>

// Ley48217G.ini (found by DataFolder::settingsFileOf). The database password is never built in: without the
// file (or its key) it stays empty and no database opens. The other values fall back to working defaults.
struct Settings {
    static constexpr const char* FileName = "Ley48217G.ini";

    QString databasePassword;  // the common password of every database of the program
    QString helpDeskEmail;
    QString helpDeskTelephone;
    QString disketteMountPoint;  // shown to the user as drive "A:"
    QString pdfFolder;           // where printing writes PDF files when no printer is installed

    static Settings load(const QString& programFolder);
    static Settings defaults();
};
