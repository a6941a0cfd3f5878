#pragma once

#include <QDate>
#include <QString>

#include <functional>

// The one source of "today" for every rule that compares with the current date or year, so that tests can fix
// it.
namespace Clock {
QDate today();
// Replaces the source; an empty function restores the system clock.
void setSource(std::function<QDate()> source);
// The current time as the main window's clock panel shows it, "hh:mm:ss".
QString timeOfDay();
}  // namespace Clock
