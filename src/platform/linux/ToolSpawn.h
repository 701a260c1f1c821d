#pragma once

#include <QStringList>

#include <sys/types.h>

namespace Platform::Linux {

// Starts a helper program with posix_spawn: the given descriptors become its
// standard input, output and error (-1: /dev/null), it starts with no signal
// blocked whatever this program blocks, and it inherits nothing else (every
// other descriptor here is close-on-exec). Returns 0 and the child's pid, or
// the errno of the failure.
int SpawnTool(const QString& program, const QStringList& arguments, int input, int output, int error, pid_t& pid);

} // namespace Platform::Linux
