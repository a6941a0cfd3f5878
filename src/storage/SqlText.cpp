/*
 * Builds SQL text with numbered "?n" placeholders for statements whose values are bound.
 */
#include "storage/SqlText.h"

namespace SqlText {

// parameters(3, 4) gives "?4, ?5, ?6"; a count of zero gives an empty string.
QString parameters(int count, int first) {
    QStringList numbered;
    for (int i = 0; i < count; ++i)
        numbered << QStringLiteral("?%1").arg(first + i);
    return numbered.join(QStringLiteral(", "));
}

// Columns a and b in table T give "INSERT INTO T (a, b) VALUES (?1, ?2)".
QString insert(const QString& table, const QStringList& columns) {
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), parameters(int(columns.size())));
}

}  // namespace SqlText
