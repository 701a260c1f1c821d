#pragma once

// The windows that menu items and buttons open but that are not built yet;
// their items stay off until they are. Stand-in: whoever builds one of these
// windows turns its entry on.
namespace UnbuiltWindows {

inline constexpr bool kSettings = true;       // Settings… and the Welcome window's Settings button
inline constexpr bool kVersionHistory = true; // Version History
inline constexpr bool kContactSupport = true; // Contact Support
inline constexpr bool kUpdateCheck = true;    // Check for Updates

} // namespace UnbuiltWindows
