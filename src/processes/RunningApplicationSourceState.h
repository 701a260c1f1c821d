#pragma once

#include "processes/RunningApplicationSource.h"

#include <optional>

namespace RunningApplicationSource::Detail {
// A list a test put in place of the desktop's; none in the program.
extern std::optional<QList<RunningApplication>> gApplications;
} // namespace RunningApplicationSource::Detail
