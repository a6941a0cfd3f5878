#pragma once

#include <QString>

class QObject;

// The help pages: HTML files in the program folder's help folder. A screen names its page in the property
// "helpPage" of its window; the register's page is its topic 12, the contents page is topic 0.
namespace MainWindowHelp {
inline constexpr const char* Folder = "help";
inline constexpr const char* Property = "helpPage";
inline constexpr const char* ContentsPage = "index.html";
inline constexpr const char* RegisterPage = "frmSelPeriodo.html";

// The page named by the object's "helpPage" property or by its nearest ancestor's; the contents page when
// none names one.
QString pageFor(const QObject* start);
// Where a page is installed in the program folder.
QString pathOf(const QString& programFolder, const QString& page);
}  // namespace MainWindowHelp
