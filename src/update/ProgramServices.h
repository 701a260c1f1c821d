#pragma once

#include <QString>

class LegacyUpdateEngine;

// Small shared services that menus and start-up call: the rating prompt, the
// About window and the update check. Bringing the program to the front is in
// windows/WindowHelpers.h. Main thread only.
namespace ProgramServices {

// Shows the rating prompt when it is due: 14 days after the first use or
// after the last prompt, unless the user has rated or declined for good.
void AskToRate();

// Brings the open About window forward, or opens one.
void ShowAboutWindow();

// Starts an update check. A silent check that cannot run ends quietly; a
// check the user asked for says why it cannot run. The text is not used.
void ShowCheckForUpdates(const QString& unused, bool silent);

// The update checker; null until start-up creates it, and for the whole run
// when update checks are not allowed.
LegacyUpdateEngine* xUpdateChecker();
// Takes ownership; the previous checker is deleted.
void SetxUpdateChecker(LegacyUpdateEngine* checker);

} // namespace ProgramServices
