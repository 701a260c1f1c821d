#pragma once

// The program's settings window.
namespace CoreWhiteLabel {

// Brings an open Preferences window forward, else opens one on the pane last
// shown.
void ShowPreferencesWindow();

} // namespace CoreWhiteLabel
