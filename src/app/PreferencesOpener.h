#pragma once

// The program's settings window.
namespace PreferencesOpener {

// Brings an open Preferences window forward, else opens one on the pane last
// shown.
void ShowPreferencesWindow();

} // namespace PreferencesOpener
