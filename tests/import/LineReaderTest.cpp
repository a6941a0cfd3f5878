#include "import/ImportSamples.h"
#include "import/LineReader.h"

#include <QBuffer>

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

namespace {

QStringList linesOf(const QByteArray& bytes) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(buffer);
    QStringList lines;
    for (Outcome<std::optional<QString>> line = reader.next(); line.ok() && line.value();
         line = reader.next())
        lines << *line.value();
    EXPECT_TRUE(reader.next().ok());
    return lines;
}

TEST(LineReader, EachKindOfLineEndEndsOneLine) {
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
    EXPECT_EQ(linesOf("COMPRESOR DE AIRE\nTORNO PARALELO \x93"
                      "A\x94\n"),
              (QStringList{QStringLiteral("COMPRESOR DE AIRE"), QStringLiteral("TORNO PARALELO “A”")}));
}

// Gives its bytes and then fails, as a file on a disk that goes away does.
class BreakingDevice : public QIODevice {
  public:
    explicit BreakingDevice(QByteArray bytes) : m_bytes(std::move(bytes)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        setErrorString(QStringLiteral("se retiró el disco"));
    }

    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char* data, qint64 size) override {
        if (m_bytes.isEmpty())
            return -1;
        const qint64 count = std::min<qint64>(size, m_bytes.size());
        std::copy_n(m_bytes.constData(), count, data);
        m_bytes.remove(0, count);
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    QByteArray m_bytes;
};

// A read that fails is told, after the whole lines read before it, and never taken for the end of the file.
TEST(LineReader, ReadFailureIsToldAfterTheLinesBeforeIt) {
    BreakingDevice device("a\r\nb");
    LineReader reader(device);
    const Outcome<std::optional<QString>> first = reader.next();
    ASSERT_TRUE(first.ok() && first.value());
    EXPECT_EQ(*first.value(), QStringLiteral("a"));
    const Outcome<std::optional<QString>> failed = reader.next();
    ASSERT_TRUE(failed.failed());
    EXPECT_EQ(failed.failure().text, QStringLiteral("se retiró el disco"));
    EXPECT_TRUE(reader.next().failed());
}

}  // namespace
