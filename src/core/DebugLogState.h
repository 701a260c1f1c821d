#pragma once

#include <QMutex>
#include <QPointer>
#include <QStringList>

class TimerUpdateDebugLog;

namespace DebugLogDetail {

// Guards the list and the timer.
extern QMutex gLogMutex;
extern QStringList gDebugLog; // newest first
extern QPointer<TimerUpdateDebugLog> gTimer;

} // namespace DebugLogDetail
