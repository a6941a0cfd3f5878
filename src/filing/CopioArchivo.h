#pragma once

#include <QString>

#include <functional>

class Messages;

// CopioArchivo: copies one file onto a diskette (or any removable medium). A target of that name is deleted
// first; a medium with less free space than the file refuses with "No hay espacio suficiente." before
// anything is copied; the copy never overwrites. Every failure is shown through MuestroError and gives false.
class CopioArchivo {
  public:
    // Bytes free on the medium holding a path; -1 when unknown (then only the copy itself can tell).
    using FreeSpace = std::function<qint64(const QString& path)>;

    explicit CopioArchivo(Messages& messages, FreeSpace freeSpace = {});

    bool operator()(const QString& source, const QString& target);

  private:
    bool fail(const QString& text);

    Messages& m_messages;
    FreeSpace m_freeSpace;
};
