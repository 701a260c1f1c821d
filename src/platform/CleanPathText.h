#pragma once

#include <QString>

namespace Platform {

// Whether the path is absolute with no empty, "." or ".." part and no
// trailing slash: then it is its own clean absolute path, and callers can
// skip the full cleaning walk.
bool IsCleanAbsolutePath(const QString& path);

} // namespace Platform
