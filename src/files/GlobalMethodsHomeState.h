#pragma once

#include <QString>

namespace GlobalMethods::Detail {

// The path whose access was last started, and whether that access is on.
extern QString gHomeURL;
extern bool gHomeWasAccessed;

} // namespace GlobalMethods::Detail
