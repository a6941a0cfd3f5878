#include "storage/AbroBase.h"

#include "platform/Settings.h"

std::unique_ptr<Database> AbroBase(const QString& path, const Settings& settings, QString* error) {
    QString why;
    if (settings.databasePassword.isEmpty()) {
        if (error)
            *error = QStringLiteral(
                         "El archivo de configuración %1 no indica la contraseña de las bases de datos.")
                         .arg(QString::fromLatin1(Settings::FileName));
        return nullptr;
    }
    auto db = Database::open(path, settings.databasePassword, Database::Mode::ReadWrite, &why);
    if (!db && error)
        *error = why;
    return db;
}
