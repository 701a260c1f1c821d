#pragma once

namespace DebugMenuSetting {

// The debug-menu preference as start-up cached it.
bool DebuggingEnabled();

} // namespace DebugMenuSetting
