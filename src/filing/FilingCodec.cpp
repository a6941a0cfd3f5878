/*
 * Masks records by XOR with two byte masks that alternate by position. Decodes whole files line by
 * line, unmasking each line and reading it as Windows-1252. Because XOR is its own inverse,
 * masking a record twice gives it back.
 */
#include "filing/FilingCodec.h"

#include "platform/Windows1252.h"

QByteArray FilingCodec::EnmascaroRegistro(QByteArray record) {
    char* byte = record.data();
    for (qsizetype i = 0; i < record.size(); ++i) {
        // i counts from 0, so an even i is an odd position.
        const unsigned char mask = i % 2 == 0 ? OddMask : EvenMask;
        byte[i] = static_cast<char>(static_cast<unsigned char>(byte[i]) ^ mask);
    }
    return record;
}

QStringList FilingCodec::decodeFile(const QByteArray& file) {
    QList<QByteArray> lines = file.split('\n');
    // "A\nB\n" splits into "A", "B" and an empty piece. Only that last empty piece is dropped, and
    // an empty line inside the file stays as an empty record.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList records;
    records.reserve(lines.size());
    for (QByteArray& line : lines) {
        // Removing a trailing CR lets lines ended by CRLF decode the same as lines ended by LF.
        if (line.endsWith('\r'))
            line.chop(1);
        records << Windows1252::decode(unmaskRecord(std::move(line)));
    }
    return records;
}
