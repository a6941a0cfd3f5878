#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator* QtTranslations::installSpanish(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    // "qt_es" names the catalogues of every Qt module the program uses.
    if (!translator->load(QLocale(QLocale::Spanish, QLocale::Argentina), QStringLiteral("qt"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}
