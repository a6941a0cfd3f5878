/*
 * Splits a scrambled filing file into parts made of whole lines and writes a control file holding
 * the number of parts. Particiona_Archivo reads the whole file and cuts it into lines that keep
 * their line ends. partSizes fixes every part's byte count before anything is written. Each part
 * is then filled with lines until it reaches its size and is written into the target folder, and
 * the control file is written last. The first read or write failure stops the split and is passed
 * on; parts already written are left in place.
 */
#include "filing/FilingParts.h"

#include "filing/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString FilingParts::baseName(const QString& fileName) {
    // Taking off at most the whole name keeps chopped within range: "004711F48217G.TXT" gives
    // "004711F48217G.", and a name of two characters gives an empty base.
    return fileName.chopped(qMin<qsizetype>(3, fileName.size()));
}

QString FilingParts::partName(const QString& fileName, int n) {
    // The number is zero-padded to three digits, so 2 gives "002"; 1000 keeps all four digits.
    return baseName(fileName) + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

QByteArray FilingParts::controlContent(int diskettes) {
    // With 3 parts this gives "0003\r\n"; a count of more than four digits is not cut.
    return QByteArray::number(diskettes).rightJustified(4, '0') + "\r\n";
}

QList<QByteArray> FilingParts::lines(const QByteArray& content) {
    QList<QByteArray> result;
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype end = content.indexOf('\n', start);
        // A line runs through its '\n'. A last piece with no '\n' runs to the end. Joining the
        // lines gives the content back byte for byte, and empty content gives no lines.
        const qsizetype length = end < 0 ? content.size() - start : end - start + 1;
        result << content.mid(start, length);
        start += length;
    }
    return result;
}

QList<qint64> FilingParts::partSizes(const QList<QByteArray>& lines) {
    QList<qint64> parts = {0};
    for (const QByteArray& line : lines) {
        // The `> 0` test keeps a single line larger than Capacity in a part of its own instead of
        // leaving an empty part before it. For example, a part at 1,399,900 bytes with a 200-byte
        // line next starts a new part. No lines at all give one part of 0 bytes.
        if (parts.last() > 0 && parts.last() + line.size() > Capacity)
            parts << 0;
        parts.last() += line.size();
    }
    return parts;
}

Outcome<FilingParts::Split> FilingParts::Particiona_Archivo(const QString& file, const QString& folder,
                                                            const std::function<void()>& lineRead) {
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return Failure{FileErrors::number(source), file, FileErrors::describe(source, file)};
    const QList<QByteArray> all = lines(source.readAll());
    const QList<qint64> sizes = partSizes(all);
    const QString name = QFileInfo(file).fileName();
    const QDir target(folder);

    // Part by part: the lines whose sizes add up to the part's size.
    Split split;
    qsizetype next = 0;
    for (qsizetype n = 0; n < sizes.size(); ++n) {
        QByteArray content;
        // The sizes add up to exactly the lines' bytes, so each part stops on a line boundary and
        // `next` never runs past the last line. A part of size 0 writes an empty file.
        while (content.size() < sizes.at(n)) {
            content += all.at(next++);
            if (lineRead)
                lineRead();
        }
        const QString path = target.filePath(partName(name, int(n + 1)));
        if (const Outcome<> written = FileErrors::write(path, content); !written.ok())
            return written.passOn<Split>();
        split.parts << path;
    }
    split.control = target.filePath(QString::fromLatin1(ControlFile));
    // The diskette count is the number of sizes worked out above, which matches the number of
    // parts just written.
    if (const Outcome<> written = FileErrors::write(split.control, controlContent(int(sizes.size())));
        !written.ok())
        return written.passOn<Split>();
    return split;
}
