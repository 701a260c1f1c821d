#pragma once

#include <QString>
#include <QStringList>

class TimerUpdateDebugLog;

namespace CoreBasicUI {

// The one logging call: the line goes unchanged to the system log and to the
// in-memory list. Safe from any thread.
void LogDebugLine(const QString& message);

// Hands lines, oldest first, to the open Debug Log window, if one is open.
// The application installs it when it is made; without it the lines stay
// only in the list, for a window opened later.
using DebugLogViewer = void (*)(const QStringList& lines);
void SetDebugLogViewer(DebugLogViewer viewer);
DebugLogViewer InstalledDebugLogViewer();

// The timer that carries new lines to an open Debug Log window; null until
// start-up creates it.
TimerUpdateDebugLog* tmrUpdateDebugLog();
void CreateDebugLogTimer();

} // namespace CoreBasicUI

namespace GlobalMethods {

inline constexpr int kDebugLogKeep = 10000;

// The logged lines, newest first; at most kDebugLogKeep + 1 entries.
QStringList DebugLog();
void ClearDebugLog();

} // namespace GlobalMethods
