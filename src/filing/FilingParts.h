#pragma once

#include "platform/Outcome.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The split of a filing file too large for one diskette: parts of whole lines, unchanged (still scrambled),
// each at most Capacity bytes as stored, named base name + "001", "002", ... beside the file, and the
// control file holding the number of diskettes. The number of diskettes is the number of parts the split
// makes, counted before anything is written, so that the question, the control file and the copy agree.
namespace FilingParts {

inline constexpr qint64 Capacity = 1400000;
inline constexpr const char* ControlFile = "CONTROL.DAT";

// The file name without its last three characters ("004711F48217G.").
QString baseName(const QString& fileName);
// Part n: base name + n as three digits ("004711F48217G.002").
QString partName(const QString& fileName, int n);
// The control file's content: the number of diskettes as four digits, then carriage return and line feed.
QByteArray controlContent(int diskettes);

// The lines of a file, each with its line end as stored.
QList<QByteArray> lines(const QByteArray& content);
// The number of bytes of each part: lines are added to a part while it stays within Capacity; a line that
// would pass it starts the next part. A file within Capacity is one part.
QList<qint64> partSizes(const QList<QByteArray>& lines);

struct Split {
    QStringList parts;  // paths of the parts, in order
    QString control;    // path of the control file
};
// Particiona_Archivo: writes the parts of the file and the control file into `folder`; lineRead is called
// as each line is taken into its part. A failure carries the number media output tells apart (FileErrors)
// and names the file that could not be read or written.
Outcome<Split> Particiona_Archivo(const QString& file, const QString& folder,
                                  const std::function<void()>& lineRead = {});

}  // namespace FilingParts
