#include "import/LineReader.h"

#include "platform/Windows1252.h"

#include <QFileDevice>
#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 kChunk = 1 << 16;

// Bytes before the first carriage return or line feed; all of them when there is neither. Searched for
// one after the other with memchr, which reads many bytes at a time.
qsizetype lineLength(const char* data, qsizetype size) {
    const void* feed = std::memchr(data, '\n', std::size_t(size));
    const qsizetype untilFeed = feed ? static_cast<const char*>(feed) - data : size;
    const void* carriage = std::memchr(data, '\r', std::size_t(untilFeed));
    return carriage ? static_cast<const char*>(carriage) - data : untilFeed;
}

}  // namespace

LineReader::LineReader(QIODevice& device) : m_device(device) {}

// Appends the next chunk to what is left of the buffer; false when nothing more could be read.
bool LineReader::fill() {
    if (m_atEnd)
        return false;
    m_buffer.remove(0, m_position);
    m_position = 0;
    const qsizetype kept = m_buffer.size();
    // A file shorter than a chunk gets a buffer of its own size (and one byte to see its end).
    const qint64 chunk = m_device.isSequential()
                             ? kChunk
                             : std::clamp<qint64>(m_device.size() - m_device.pos() + 1, 1, kChunk);
    m_buffer.resize(kept + chunk);
    const qint64 read = m_device.read(m_buffer.data() + kept, chunk);
    if (read < 0) {
        const auto* file = qobject_cast<const QFileDevice*>(&m_device);
        m_failure = Failure{0, file ? file->fileName() : QString(), m_device.errorString()};
        m_buffer.resize(kept);
        m_atEnd = true;
        return false;
    }
    m_buffer.resize(kept + read);
    if (read == 0)
        m_atEnd = true;
    return read > 0;
}

Outcome<std::optional<QString>> LineReader::next() {
    qsizetype scanned = m_position;
    for (;;) {
        const qsizetype size = m_buffer.size();
        const char* data = m_buffer.constData();
        const qsizetype end = scanned + lineLength(data + scanned, size - scanned);
        if (end < size) {
            // A carriage return at the very end of the buffer may be followed by a line feed not read yet.
            if (data[end] == '\r' && end + 1 == size && !m_atEnd) {
                scanned = end - m_position;
                fill();
                scanned += m_position;
                continue;
            }
            const QByteArrayView bytes(data + m_position, end - m_position);
            qsizetype after = end + 1;
            if (data[end] == '\r' && after < m_buffer.size() && m_buffer.at(after) == '\n')
                ++after;
            m_position = after;
            m_lastLength = bytes.size();
            return std::optional(Windows1252::decode(bytes));
        }
        const qsizetype offset = end - m_position;
        if (!fill()) {
            if (m_failure)
                return *m_failure;
            if (m_position >= m_buffer.size())
                return std::optional<QString>();
            // The last line has no end.
            const QByteArrayView bytes(m_buffer.constData() + m_position, m_buffer.size() - m_position);
            m_position = m_buffer.size();
            m_lastLength = bytes.size();
            return std::optional(Windows1252::decode(bytes));
        }
        scanned = m_position + offset;
    }
}
