/*
 * Opens a database read-write with the shared password. An empty password or a refused open
 * becomes a Failure numbered 0 that names the file.
 */
#include "storage/AbroBase.h"

#include "platform/Settings.h"

Outcome<std::unique_ptr<Database>> AbroBase(const QString& path, const QString& password) {
    if (password.isEmpty())
        return passwordMissing(path);
    QString why;
    auto db = Database::open(path, password, Database::Mode::ReadWrite, &why);
    // why holds the message that Database::open itself wrote.
    if (!db)
        return Failure{0, path, why};
    return db;
}

Failure passwordMissing(const QString& path) {
    return Failure{
        0, path,
        QStringLiteral("El archivo de configuración %1 no indica la contraseña de las bases de datos.")
            .arg(QString::fromLatin1(Settings::FileName))};
}
