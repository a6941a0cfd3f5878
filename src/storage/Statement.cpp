/*
 * Wraps one prepared SQLite statement: it binds QVariant values by type, steps through rows and
 * reads columns back as Qt values. An error sets a failure mark, which stops stepping until
 * reset(), and is recorded on its Database. Text bound to a valid parameter stays in a
 * per-parameter buffer of the statement. BoundValues packs a whole row into one byte buffer with
 * offsets. Both therefore bind with SQLITE_STATIC, and the engine does not copy them. BoundValues
 * also compares two rows value by value.
 */
#include "storage/Statement.h"

#include "storage/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

// Takes ownership of stmt; release() finalizes it.
Statement::Statement(Database* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}

Statement::~Statement() {
    release();
}

Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_failed(other.m_failed), m_texts(std::move(other.m_texts)) {
    // Nulling the source keeps its destructor from finalizing the statement now owned here. The
    // text buffers move with it because the engine's bindings point into them.
    other.m_stmt = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // The statement held before is finalized first.
        release();
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        m_failed = other.m_failed;
        m_texts = std::move(other.m_texts);
        other.m_stmt = nullptr;
    }
    return *this;
}

void Statement::release() {
    if (m_stmt)
        sqlite3_finalize(m_stmt);
    // Nulled, so a second release() does nothing.
    m_stmt = nullptr;
}

namespace {

enum class BindKind { Null, Integer, Real, Blob, String, Other };

// How a value binds: a null QVariant as SQL NULL, numbers as numbers, strings as text, never as numbers.
BindKind bindKindOf(const QVariant& value) {
    // Checked before the type, so a variant that reports isNull() binds NULL whatever it holds.
    if (value.isNull())
        return BindKind::Null;
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        // Bool binds as 1 or 0.
        case QMetaType::Bool:
            return BindKind::Integer;
        case QMetaType::Double:
        case QMetaType::Float:
            return BindKind::Real;
        case QMetaType::QByteArray:
            return BindKind::Blob;
        case QMetaType::QString:
            return BindKind::String;
        default:
            // Any other type, such as a date, binds as its toString() text.
            return BindKind::Other;
    }
}

// Whether every unit of the text is below 0x80, read four units at a time.
bool isAscii(const QString& text) {
    // Units are read as raw 16-bit values; memcpy loads four of them into one 64-bit word without
    // an aligned read.
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype i = 0;
    for (; i + 4 <= text.size(); i += 4) {
        quint64 word;
        std::memcpy(&word, units + i, sizeof word);
        // The mask sets every bit from 0x80 upward in each 16-bit unit, so any unit of 0x80 or
        // more leaves a bit: "ABCD" gives zero, "ABCó" does not.
        if (word & 0xFF80FF80FF80FF80ULL)
            return false;
    }
    // The last zero to three units are checked one by one.
    for (; i < text.size(); ++i)
        if (units[i] >= 0x80)
            return false;
    return true;
}

// Appends the text in UTF-8. Statements run once per imported record convert many short texts, mostly
// ASCII: this writes into room the buffer already has instead of a new array for each.
void appendUtf8(QByteArray& bytes, const QString& text) {
    const qsizetype start = bytes.size();
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    if (isAscii(text)) {
        // ASCII units are their own UTF-8 bytes, one byte each.
        bytes.resize(start + text.size());
        char* out = bytes.data() + start;
        for (qsizetype i = 0; i < text.size(); ++i)
            out[i] = char(units[i]);
        return;
    }
    // Units below 0x800 need at most two bytes, so twice the unit count is room enough: "Córdoba",
    // 7 units, takes 14 and writes 8.
    bytes.resize(start + text.size() * 2);
    char* out = bytes.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80) {
            *out++ = char(unit);
        } else if (unit < 0x800) {
            *out++ = char(0xC0 | (unit >> 6));
            *out++ = char(0x80 | (unit & 0x3F));
        } else {
            // Three bytes or a surrogate pair: Qt's own conversion.
            bytes.resize(start);
            // Whatever was written for this text is cut off and the whole text is encoded again;
            // bytes before start stay untouched.
            bytes.append(text.toUtf8());
            return;
        }
    }
    // Trims the unused room: 14 back to 8 in the example.
    bytes.resize(out - bytes.constData());
}

}  // namespace

void BoundValues::reserve(qsizetype values, qsizetype bytes) {
    // Makes room ahead of a row's appends, for the values and for their text and blob bytes.
    m_values.reserve(std::size_t(values));
    m_bytes.reserve(bytes);
}

void BoundValues::append(const QVariant& value) {
    // A value is recorded as its kind plus either a number or an offset and length into m_bytes; a
    // null keeps the Value as default-constructed.
    Value bound;
    auto appendBytes = [&](Kind kind, auto&& write) {
        bound.kind = kind;
        // The offset is where this value's bytes begin and the length is what write() added:
        // appending "ab" after 5 bytes gives offset 5 and length 2.
        bound.offset = m_bytes.size();
        write();
        bound.length = int(m_bytes.size() - bound.offset);
    };
    switch (bindKindOf(value)) {
        case BindKind::Null:
            break;
        case BindKind::Integer:
            bound.kind = Kind::Integer;
            // A LongLong is read in place without conversion; other integer types and Bool go
            // through toLongLong().
            bound.integer = value.typeId() == QMetaType::LongLong
                                ? *static_cast<const qlonglong*>(value.constData())
                                : value.toLongLong();
            break;
        case BindKind::Real:
            bound.kind = Kind::Real;
            // Read in place: an imported record's numbers are doubles, and the conversion is not free.
            bound.real = value.typeId() == QMetaType::Double ? *static_cast<const double*>(value.constData())
                                                             : value.toDouble();
            break;
        case BindKind::Blob:
            appendBytes(Kind::Blob, [&] { m_bytes.append(value.toByteArray()); });
            break;
        case BindKind::String:
            appendBytes(Kind::Text,
                        [&] { appendUtf8(m_bytes, *static_cast<const QString*>(value.constData())); });
            break;
        case BindKind::Other:
            // Any other type is stored as text, in its toString() form.
            appendBytes(Kind::Text, [&] { m_bytes.append(value.toString().toUtf8()); });
            break;
    }
    // Every value, null included, takes one slot, so a slot's position is its parameter number
    // minus one.
    m_values.push_back(bound);
}

int BoundValues::compare(qsizetype index, const BoundValues& other) const {
    const Value& mine = m_values.at(std::size_t(index));
    const Value& theirs = other.m_values.at(std::size_t(index));
    // Storage classes rank as the engine sorts them: NULL, then numbers, then text, then blobs.
    auto rank = [](Kind kind) {
        switch (kind) {
            case Kind::Null:
                return 0;
            case Kind::Integer:
            case Kind::Real:
                return 1;
            case Kind::Text:
                return 2;
            case Kind::Blob:
                return 3;
        }
        return 0;
    };
    if (rank(mine.kind) != rank(theirs.kind))
        return rank(mine.kind) < rank(theirs.kind) ? -1 : 1;
    switch (mine.kind) {
        case Kind::Null:
            return 0;
        case Kind::Integer:
        case Kind::Real: {
            // Two integers compare exactly; a mix compares as doubles, so 2 against 2.5 gives -1.
            if (mine.kind == Kind::Integer && theirs.kind == Kind::Integer)
                return mine.integer < theirs.integer ? -1 : mine.integer > theirs.integer ? 1 : 0;
            const double a = mine.kind == Kind::Integer ? double(mine.integer) : mine.real;
            const double b = theirs.kind == Kind::Integer ? double(theirs.integer) : theirs.real;
            return a < b ? -1 : a > b ? 1 : 0;
        }
        case Kind::Text:
        case Kind::Blob: {
            // Bytes compare first over the shorter length, then the shorter value comes first:
            // "ab" before "abc". For text this is UTF-8 byte order.
            const int common = std::min(mine.length, theirs.length);
            const int bytes =
                common == 0 ? 0
                            : std::memcmp(m_bytes.constData() + mine.offset,
                                          other.m_bytes.constData() + theirs.offset, std::size_t(common));
            if (bytes != 0)
                return bytes < 0 ? -1 : 1;
            return mine.length < theirs.length ? -1 : mine.length > theirs.length ? 1 : 0;
        }
    }
    return 0;
}

bool Statement::bind(int index, const QVariant& value) {
    // Without a statement, nothing is recorded on the database.
    if (!m_stmt)
        return false;
    int rc = SQLITE_OK;
    switch (bindKindOf(value)) {
        case BindKind::Null:
            rc = sqlite3_bind_null(m_stmt, index);
            break;
        case BindKind::Integer:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case BindKind::Real:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case BindKind::Blob: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT, because bytes is local and gone after the call.
            rc = sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case BindKind::String:
            rc = bindString(index, *static_cast<const QString*>(value.constData()));
            break;
        case BindKind::Other:
            rc = bindText(index, value.toString().toUtf8());
            break;
    }
    // A failing code records the error and marks the statement failed.
    return succeeded(rc);
}

bool Statement::succeeded(int rc) {
    if (rc == SQLITE_OK)
        return true;
    // The mark stops next() until reset().
    m_failed = true;
    m_db->recordError(rc);
    return false;
}

int Statement::bindText(int index, QByteArray text) {
    // An index outside 1 to the parameter count gets no buffer; the engine answers it with its
    // range error.
    if (index < 1 || index > sqlite3_bind_parameter_count(m_stmt))
        return sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    // The statement keeps the text until the parameter is bound again, so SQLite need not copy it.
    if (m_texts.size() < index)
        m_texts.resize(index);
    // Binding index 3 with one buffer grows the list to three; the buffers already there keep
    // their bytes.
    m_texts[index - 1] = std::move(text);
    const QByteArray& kept = m_texts.at(index - 1);
    return sqlite3_bind_text(m_stmt, index, kept.constData(), int(kept.size()), SQLITE_STATIC);
}

int Statement::bindString(int index, const QString& text) {
    if (index < 1 || index > sqlite3_bind_parameter_count(m_stmt))
        return bindText(index, text.toUtf8());
    // A statement run once per imported record binds the same parameters row after row: the text is written
    // into the parameter's own buffer, which keeps its room from one row to the next, instead of a new one.
    if (m_texts.size() < index)
        m_texts.resize(index);
    // Each parameter has its own buffer, so binding ?2 leaves the text of ?1 in place.
    QByteArray& kept = m_texts[index - 1];
    kept.clear();
    appendUtf8(kept, text);
    return sqlite3_bind_text(m_stmt, index, kept.constData(), int(kept.size()), SQLITE_STATIC);
}

bool Statement::bindAll(const QVariantList& values) {
    // Values bind to ?1, ?2 and so on in list order; the first failing value stops the rest.
    for (int i = 0; i < values.size(); ++i) {
        if (!bind(i + 1, values.at(i)))
            return false;
    }
    return true;
}

// SQLITE_STATIC points the engine into the buffer of values, so values must stay alive and
// unchanged until these parameters are bound again, cleared by reset() or the statement is
// finalized.
bool Statement::bindAll(const BoundValues& values) {
    if (!m_stmt)
        return false;
    int index = 0;
    for (const BoundValues::Value& value : values.m_values) {
        ++index;
        int rc = SQLITE_OK;
        switch (value.kind) {
            case BoundValues::Kind::Null:
                rc = sqlite3_bind_null(m_stmt, index);
                break;
            case BoundValues::Kind::Integer:
                rc = sqlite3_bind_int64(m_stmt, index, value.integer);
                break;
            case BoundValues::Kind::Real:
                rc = sqlite3_bind_double(m_stmt, index, value.real);
                break;
            case BoundValues::Kind::Text:
                rc = sqlite3_bind_text(m_stmt, index, values.m_bytes.constData() + value.offset, value.length,
                                       SQLITE_STATIC);
                break;
            case BoundValues::Kind::Blob:
                rc = sqlite3_bind_blob(m_stmt, index, values.m_bytes.constData() + value.offset, value.length,
                                       SQLITE_STATIC);
                break;
        }
        if (!succeeded(rc))
            return false;
    }
    return true;
}

bool Statement::next() {
    // After a failure, no step is taken until reset().
    if (!m_stmt || m_failed)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        m_failed = true;
        m_db->recordError(rc);
    } else {
        // A clean end clears the connection's recorded error, so it no longer speaks of an earlier
        // failure.
        m_db->clearError();
    }
    return false;
}

bool Statement::exec() {
    if (!m_stmt)
        return false;
    // Rows are stepped through and discarded, so a statement that yields rows runs to its end.
    while (next()) {
    }
    return !m_failed;
}

bool Statement::reset() {
    if (!m_stmt)
        return false;
    // Rewinds, forgets a failure and unbinds every parameter; the answer is whether unbinding
    // worked.
    m_failed = false;
    sqlite3_reset(m_stmt);
    return sqlite3_clear_bindings(m_stmt) == SQLITE_OK;
}

int Statement::columnCount() const {
    // 0 without a statement.
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString Statement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QVariant Statement::value(int column) const {
    switch (sqlite3_column_type(m_stmt, column)) {
        case SQLITE_INTEGER:
            // Integers come back as qint64, whatever their size.
            return QVariant(qint64(sqlite3_column_int64(m_stmt, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(m_stmt, column));
        case SQLITE_NULL:
            // NULL comes back as an invalid QVariant.
            return {};
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, column)),
                                       sqlite3_column_bytes(m_stmt, column)));
        default:
            // Text, the remaining storage class, comes back as a QString.
            return QVariant(text(column));
    }
}

QString Statement::text(int column) const {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // A NULL column gives no pointer, and so a null QString.
    return chars ? QString::fromUtf8(chars, sqlite3_column_bytes(m_stmt, column)) : QString();
}

double Statement::real(int column) const {
    // NULL reads as 0.0.
    return sqlite3_column_double(m_stmt, column);
}

qint64 Statement::integer(int column) const {
    // NULL reads as 0.
    return sqlite3_column_int64(m_stmt, column);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}
