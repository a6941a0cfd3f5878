/*
 * Keeps a replaceable date source in a function-local static: today() calls it when set and
 * otherwise the system date, while timeOfDay always reads system time.
 */
#include "platform/Clock.h"

#include <QTime>

namespace {
std::function<QDate()>& source() {
    static std::function<QDate()> current;
    return current;
}
}  // namespace

QDate Clock::today() {
    return source() ? source()() : QDate::currentDate();
}

QString Clock::timeOfDay() {
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

void Clock::setSource(std::function<QDate()> replacement) {
    source() = std::move(replacement);
}
