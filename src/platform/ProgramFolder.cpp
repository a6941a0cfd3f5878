/*
 * Takes the environment variable when it is set and non-empty, otherwise the fallback, and makes
 * it absolute against the current folder.
 */
#include "platform/ProgramFolder.h"

#include <QDir>

QString ProgramFolder::resolve(const QString& fallback) {
    const QString fromEnvironment = qEnvironmentVariable(EnvironmentVariable);
    const QString folder = fromEnvironment.isEmpty() ? fallback : fromEnvironment;
    return QDir(folder).absolutePath();
}
