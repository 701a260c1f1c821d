#pragma once

namespace GlobalMethods {

// The debug-menu preference as start-up cached it.
bool DebuggingEnabled();

} // namespace GlobalMethods
