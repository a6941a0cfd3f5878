#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The split of a filing file too large for one diskette: parts of whole lines, unchanged (still scrambled),
// each at most Capacidad bytes as stored, named base name + "001", "002", ... beside the file, and the
// control file holding the number of diskettes. The number of diskettes is the number of parts the split
// makes, counted before anything is written, so that the question, the control file and the copy agree.
namespace FilingParts {

inline constexpr qint64 Capacidad = 1400000;
inline constexpr const char* ArchivoControl = "CONTROL.DAT";

// The file name without its last three characters ("004711F48217G.").
QString nombreBase(const QString& nombreArchivo);
// Part n: base name + n as three digits ("004711F48217G.002").
QString nombreParte(const QString& nombreArchivo, int n);
// The control file's content: the number of diskettes as four digits, then carriage return and line feed.
QByteArray contenidoControl(int disquetes);

// The lines of a file, each with its line end as stored.
QList<QByteArray> lineas(const QByteArray& contenido);
// The number of bytes of each part: lines are added to a part while it stays within Capacidad; a line that
// would pass it starts the next part. A file within Capacidad is one part.
QList<qint64> tamaniosPartes(const QList<QByteArray>& lineas);

struct Division {
    QStringList partes;  // paths of the parts, in order
    QString control;     // path of the control file
    QString error;       // empty when done
    int numeroError = 0;
};
// Particiona_Archivo: writes the parts of the file and the control file into `carpeta`; lineRead is called
// as each line is taken into its part.
Division Particiona_Archivo(const QString& archivo, const QString& carpeta,
                            const std::function<void()>& lineRead = {});

}  // namespace FilingParts
