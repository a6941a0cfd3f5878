#include "platform/Windows1252.h"

#include <array>
#include <cstring>

namespace {

// Characters of the codes 0x80 to 0x9F; 0 where the code page assigns none.
constexpr std::array<char16_t, 32> kUpperControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char byteOf(char16_t u) {
    if (u < 0x20 || u == 0x7F)
        return ' ';
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (std::size_t i = 0; i < kUpperControls.size(); ++i) {
        if (kUpperControls[i] != 0 && kUpperControls[i] == u)
            return static_cast<char>(0x80 + i);
    }
    return Windows1252::Substitute;
}

// Whether no byte has its high bit set, read eight bytes at a time: most lines of a file are plain ASCII.
bool isAscii(QByteArrayView bytes) {
    const char* data = bytes.data();
    qsizetype i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, sizeof word);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(data[i]) & 0x80)
            return false;
    return true;
}

}  // namespace

QByteArray Windows1252::encode(const QString& text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* byte = bytes.data();
    for (const QChar c : text)
        *byte++ = byteOf(c.unicode());
    return bytes;
}

QString Windows1252::decode(QByteArrayView bytes) {
    // The code page is Latin-1 outside 0x80 to 0x9F, and Qt reads Latin-1 quickly; those codes are mended
    // after.
    QString text = QString::fromLatin1(bytes);
    if (isAscii(bytes))
        return text;
    char16_t* unit = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (unit[i] >= 0x80 && unit[i] < 0xA0 && kUpperControls[unit[i] - 0x80] != 0)
            unit[i] = kUpperControls[unit[i] - 0x80];
    }
    return text;
}
