#pragma once

#include "platform/Settings.h"

#include <QString>
#include <QTemporaryDir>

// A fresh program folder inside a fresh host folder: settings file and reference database copied from the
// build, nothing else. The host databases go in hostFolder().
class TempProgramFolder {
  public:
    TempProgramFolder();

    QString path() const { return m_program; }
    QString hostFolder() const { return m_root.path(); }
    QString file(const QString& name) const;
    Settings settings() const { return Settings::load(m_program); }

  private:
    QTemporaryDir m_root;
    QString m_program;
};
