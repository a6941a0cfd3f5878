#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>

TempProgramFolder::TempProgramFolder() {
    m_program = QDir(m_root.path()).filePath(QStringLiteral("Ley48217G"));
    QDir().mkpath(m_program);
    QFile::copy(QStringLiteral(LEY_SOURCE_DIR "/data/Ley48217G.ini"), file(QStringLiteral("Ley48217G.ini")));
    QFile::copy(QStringLiteral(LEY_BUILD_DIR "/SI010000.MDB"), file(QStringLiteral("SI010000.MDB")));
}

QString TempProgramFolder::file(const QString& name) const {
    return QDir(m_program).filePath(name);
}
