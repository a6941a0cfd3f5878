// Fuzzes the reading of a filing file as the batch tool's decode command does it: the bytes are split into
// lines, each line is unscrambled and decoded from Windows-1252. Whatever the bytes, every line gives one
// record as long as the line, and scrambling the record again gives the line back.

#include "filing/FilingCodec.h"
#include "platform/Windows1252.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Whether the code page gives a byte back as it was: not a control character (written as a blank) nor one of
// the codes it leaves undefined.
bool comesBack(unsigned char byte) {
    return byte >= 0x20 && byte != 0x7F && byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 &&
           byte != 0x9D;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList records = FilingCodec::decodeFile(file);
    QList<QByteArray> lines = file.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (records.size() != lines.size())
        std::abort();
    for (qsizetype i = 0; i < records.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        if (records.at(i).size() != line.size())
            std::abort();
        const QByteArray record = FilingCodec::unmaskRecord(line);
        const QByteArray again = Windows1252::encode(records.at(i));
        for (qsizetype j = 0; j < record.size(); ++j)
            if (comesBack(static_cast<unsigned char>(record.at(j))) && again.at(j) != record.at(j))
                std::abort();
    }
    return 0;
}
