#include "platform/Clock.h"

namespace {
std::function<QDate()>& source() {
    static std::function<QDate()> current;
    return current;
}
}  // namespace

QDate Clock::today() {
    return source() ? source()() : QDate::currentDate();
}

void Clock::setSource(std::function<QDate()> replacement) {
    source() = std::move(replacement);
}
