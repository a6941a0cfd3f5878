/*
 * Joins the CUIT and the three other texts as UTF-8, with a separator byte between them, and
 * hashes the result with 64-bit FNV-1a. The hash is then folded into six zero-padded digits.
 */
#include "platform/VerificationNumber.h"

#include <QByteArray>

namespace {

constexpr quint64 kFnvOffset = 14695981039346656037ULL;
constexpr quint64 kFnvPrime = 1099511628211ULL;
constexpr quint64 kLargest = 999999;
constexpr char kSeparator = '\x1F';

quint64 fnv1a(const QByteArray& bytes) {
    quint64 hash = kFnvOffset;
    for (const char byte : bytes) {
        hash ^= quint64(static_cast<unsigned char>(byte));
        hash *= kFnvPrime;
    }
    return hash;
}

}  // namespace

QString VerificationNumber::GeneroVerificador(const QString& cuit, const QString& clave,
                                              const QString& importe, const QString& hora) {
    QByteArray bytes = cuit.toUtf8();
    // The separator keeps field boundaries in the hashed bytes, so ("ab","c") and ("a","bc") hash
    // differently.
    for (const QString* part : {&clave, &importe, &hora})
        bytes += kSeparator + part->toUtf8();
    // The modulo gives 0 to 999998 and the +1 shifts that to 1 to 999999, so the text is never
    // "000000", the value ListingBuilder::Estado prints as a draft.
    const quint64 number = fnv1a(bytes) % kLargest + 1;
    return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
}
