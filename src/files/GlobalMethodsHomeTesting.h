#pragma once

#include <QString>

namespace GlobalMethodsHomeTesting {
// The path whose access to the home folder was last started.
QString AccessedPath();
// Whether that access is still on.
bool AccessIsOn();
} // namespace GlobalMethodsHomeTesting
