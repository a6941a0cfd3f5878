#pragma once

class QCoreApplication;
class QTranslator;

// Qt's own texts (standard buttons, file and print dialogs, command-line parser) in Spanish, as the rest of
// the program speaks, whatever the system's language.
namespace QtTranslations {

// Loads Qt's Spanish catalogue from Qt's translations folder into `app`. Returns the installed translator,
// owned by `app`, or nullptr when the catalogue is not installed: Qt's texts then stay in English.
QTranslator* installSpanish(QCoreApplication& app);

// Spanish of Argentina as the default locale of Qt's own windows (the file dialog's kinds of file). The
// separators of the figures the program shows and writes keep following the system, read from
// QLocale::system().
void setArgentineLocale();

}  // namespace QtTranslations
