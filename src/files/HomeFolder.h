#pragma once

#include <QFileInfo>
#include <QString>

class QWidget;

// The user's real home folder and the access to it. Outside a sandbox the
// real home is the user's home folder; inside a Flatpak sandbox it is the
// folder that holds the sandbox's own home (~/.var/app/<app id>), held open
// through a bookmark the user grants once, stored under "GlobalHomeBookmark".
// Main thread only.
namespace HomeFolder {

// The real home folder, kept after the first call; none when none can be made.
QFileInfo UserHomeActual();

// True when the kept home folder is usable at the end: it exists and is a
// folder (in a sandbox also readable, showing more than the sandbox's ".var").
// With ask, a sandboxed process asks the user for the folder in a panel.
// The panel is the desktop's own and is not tied to window.
bool EnsureHomeFolderScope(QWidget* window, bool ask);

// The kept state.
QFileInfo xHomeStatic();
QString xHomeURL(); // the path whose access was last started
bool xHomeWasAccessed();

// Ends an active access to xHomeURL; xHomeURL stays.
void EndHomeFolderAccess();

// Forgets the kept folder and path (ending an active access first), so the
// next call decides afresh.
void ClearHomeFolderCache();

} // namespace HomeFolder
