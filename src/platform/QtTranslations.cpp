#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Texts of Qt's file dialog that Qt's Spanish catalogue leaves in English: the kinds of entry in its list.
class MissingQtTexts : public QTranslator {
  public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override {
        static const QHash<QByteArray, QString> fileKinds = {
            {"Drive", QStringLiteral("Unidad")},
            {"Folder", QStringLiteral("Carpeta")},
            {"Shortcut", QStringLiteral("Acceso directo")},
            {"Unknown", QStringLiteral("Desconocido")},
        };
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 && qstrcmp(context, "QFileIconProvider") != 0)
            return {};
        return fileKinds.value(QByteArray(sourceText));
    }
};

}  // namespace

QTranslator* QtTranslations::installSpanish(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    // "qt_es" names the catalogues of every Qt module the program uses.
    if (!translator->load(QLocale(QLocale::Spanish, QLocale::Argentina), QStringLiteral("qt"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    // Installed last, asked first: it answers only for the texts the catalogue lacks, and goes with it.
    QCoreApplication::installTranslator(new MissingQtTexts(translator));
    return translator;
}

void QtTranslations::setArgentineLocale() {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
}
