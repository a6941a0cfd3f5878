/*
 * Drops the zeros that fill an imported number beyond 8 digits.
 */
#include "operations/VoucherNumberText.h"

namespace {

constexpr qsizetype kTypedDigits = 8;

}  // namespace

QString shownVoucherNumber(const QString& stored) {
    if (stored.size() <= kTypedDigits)
        return stored;
    // For example, "00000000000000000123" has 12 leading zeros, so it is shown as "00000123".
    const qsizetype filled = stored.size() - kTypedDigits;
    for (qsizetype i = 0; i < filled; ++i) {
        if (stored.at(i) != QLatin1Char('0'))
            return stored;
    }
    return stored.right(kTypedDigits);
}
