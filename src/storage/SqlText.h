#pragma once

#include <QString>
#include <QStringList>

// Pieces of SQL text with numbered parameters, for statements whose values are always bound.
namespace SqlText {

// "?first, ?first+1, ..." for `count` parameters.
QString parameters(int count, int first = 1);

// "INSERT INTO table (c1, c2, ...) VALUES (?1, ?2, ...)". Table and column names are the program's own.
QString insert(const QString& table, const QStringList& columns);

}  // namespace SqlText
