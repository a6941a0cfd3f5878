#pragma once

#include <QDate>

#include <functional>

// The one source of "today" for every rule that compares with the current date or year, so that tests can fix
// it.
namespace Clock {
QDate today();
// Replaces the source; an empty function restores the system clock.
void setSource(std::function<QDate()> source);
}  // namespace Clock
