#include "import/ImportSamples.h"
#include "import/LineReader.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

QStringList linesOf(const QByteArray& bytes) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(buffer);
    QStringList lines;
    QString line;
    while (reader.next(&line))
        lines << line;
    EXPECT_FALSE(reader.failed());
    return lines;
}

TEST(LineReader, LineEnds) {
    EXPECT_EQ(linesOf(""), QStringList());
    EXPECT_EQ(linesOf("a\r\nb\r\n"), (QStringList{"a", "b"}));
    EXPECT_EQ(linesOf("a\rb\r"), (QStringList{"a", "b"}));
    EXPECT_EQ(linesOf("a\nb"), (QStringList{"a", "b"}));
    EXPECT_EQ(linesOf("a\r\n\r\nb"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(linesOf("\r\n"), QStringList{""});
    EXPECT_EQ(linesOf("a\r\r\nb"), (QStringList{"a", "", "b"}));
}

// A carriage return that ends one buffer and a line feed that starts the next are one line end; long lines
// span buffers whole.
TEST(LineReader, LinesAcrossBuffers) {
    const QByteArray first(65535, 'x');
    EXPECT_EQ(linesOf(first + "\r\n" + "y\r\n"), (QStringList{QString(65535, QLatin1Char('x')), "y"}));
    const QByteArray longLine(200000, 'z');
    EXPECT_EQ(linesOf("a\r\n" + longLine + "\rb"),
              (QStringList{"a", QString(200000, QLatin1Char('z')), "b"}));
}

TEST(LineReader, DecodesWindows1252OneCharacterPerByte) {
    EXPECT_EQ(linesOf("Se\xf1or \x80 \x81x\r\n"), QStringList{QStringLiteral("Señor € \u0081x")});
}

}  // namespace
