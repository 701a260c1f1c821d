#pragma once

#include <QDateTime>

#include <functional>

namespace SmallWindowsClock::Detail {
// Empty: the system clock.
extern std::function<QDateTime()> gNow;
} // namespace SmallWindowsClock::Detail
