#pragma once

#include <QDateTime>
#include <QString>

struct Settings;

// The fixed texts of the main window: its title, the help-desk box, the about box and the sentence of a
// menu item whose screen is not part of this version yet.
namespace MainWindowTexts {
// The program file whose date the about box shows when it is in the program folder.
inline constexpr const char* ProgramFileName = "Ley48217G";

QString programLine();  // the first line of the title and of the about box, with its trailing blank
QString title();

QString helpDeskCaption();
QString helpDesk(const Settings& settings);

QString aboutCaption();
// The about box's lines, the compilation date taken from the program file in the program folder when it is
// there.
QString about(const QString& programFolder);
// The date part of the about box's version line, dd/mm/yyyy ("" when the program file is not in the folder).
QString compilationDate(const QString& programFolder);

}  // namespace MainWindowTexts
