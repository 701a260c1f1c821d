#pragma once

#include <functional>

namespace SystemTicks::Detail {

// The clock that answers in place of the real one; empty in the program.
std::function<double()>& Source();

} // namespace SystemTicks::Detail
