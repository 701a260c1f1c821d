#pragma once

#include <QtGlobal>

#include <atomic>

namespace FolderItemExtension::Detail {

// A save stops with a full-device error once it has written this many
// bytes; negative, as in the program, for no limit.
extern std::atomic<qint64> gFailWritesAfter;

} // namespace FolderItemExtension::Detail
