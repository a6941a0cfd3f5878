/*
 * Builds the fixed strings of the main window. The title is the program line followed by the
 * build's version text. The help-desk and about boxes are lists of lines joined with newlines,
 * where each empty QString becomes a blank line. The help desk takes its telephone and email from
 * the settings. The about box adds a compilation date only when the program file is found in the
 * given folder, taken from that file's last modification time.
 */
#include "mainwindow/MainWindowTexts.h"

#include "platform/Settings.h"
#include "startup/ProgramVersion.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace MainWindowTexts {

QString programLine() {
    return QStringLiteral("Ley 48217 - Gcias - Presentación de comprobantes vinculados al proyecto ");
}

QString title() {
    // programLine() ends with a blank, so the version text follows after one space.
    return programLine() + ProgramVersion::text();
}

QString helpDeskCaption() {
    return QStringLiteral("Mesa de Ayuda de Ley48217");
}

QString helpDesk(const Settings& settings) {
    return QStringList{
        QStringLiteral("Teléfonos de la Mesa de Ayuda ORVA"),
        QString(),
        settings.helpDeskTelephone,
        QStringLiteral("Horario de atención de las consultas de lunes a viernes, de 08:00 a 18:00"),
        QString(),
        QStringLiteral("Correo Electrónico: ") + settings.helpDeskEmail,
    }
        .join(QLatin1Char('\n'));
}

QString aboutCaption() {
    return QStringLiteral("Acerca de Ley 48217");
}

QString compilationDate(const QString& programFolder) {
    const QFileInfo program(QDir(programFolder).filePath(QString::fromLatin1(ProgramFileName)));
    // A missing file, or a directory by that name, gives an empty date, and about() then leaves
    // out the whole parenthesis.
    if (!program.isFile())
        return QString();
    // Day, month and the whole year, as the program writes every date; the time of day is not shown.
    return program.lastModified().date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString about(const QString& programFolder) {
    QString version = ProgramVersion::text();
    const QString date = compilationDate(programFolder);
    if (!date.isEmpty())
        version += QStringLiteral(" (Fecha de compilación: ") + date + QLatin1Char(')');
    return QStringList{
        programLine(),
        version,
        QStringLiteral("para Linux."),
        QString(),
        QStringLiteral("Desarrollado por"),
        QStringLiteral("Equipo de Aplicativos de Presentación"),
        QStringLiteral("Departamento de Sistemas Tributarios"),
        QStringLiteral("Sección Programas para Contribuyentes"),
        QString(),
    }
        .join(QLatin1Char('\n'));
}

}  // namespace MainWindowTexts
