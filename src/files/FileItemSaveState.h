#pragma once

#include <QtGlobal>

#include <atomic>

namespace FileItems::Detail {

// A save stops with a full-device error once it has written this many
// bytes; negative, as in the program, for no limit.
extern std::atomic<qint64> gFailWritesAfter;

} // namespace FileItems::Detail
