#pragma once

#include "platform/FileLookupPass.h"

namespace Platform::Linux {

// stat(2) of the path, read once per open lookup pass.
PathFacts StatPathFacts(const QString& path);

} // namespace Platform::Linux
