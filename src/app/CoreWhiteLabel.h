#pragma once

// The program's settings window.
namespace CoreWhiteLabel {

// Brings an open Preferences window forward, else opens one on the pane last
// shown. Until the Preferences window exists this does nothing.
void ShowPreferencesWindow();

} // namespace CoreWhiteLabel
