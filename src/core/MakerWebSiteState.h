#pragma once

#include <QString>

namespace MakerWebSite::Detail {
// The stand-in set by the test library; empty when none is set.
extern QString gTestHost;
} // namespace MakerWebSite::Detail
