#pragma once

#include <functional>

namespace ProcessesWindowDetail {

// Runs first in the part of the list update that changes the table; empty
// in the program. Tests make it throw.
extern std::function<void()> gTableChangeProbe;

} // namespace ProcessesWindowDetail
