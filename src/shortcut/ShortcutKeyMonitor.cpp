/*
 * Connects the platform's key monitor to the recording: each press goes to RecordedEvent, whose
 * result is handed back to the monitor, and the watch lasts as long as mMonitor.
 */
#include "shortcut/ShortcutKeyMonitor.h"

#include "platform/KeyRecorder.h"
#include "shortcut/MenuShortcutController.h"

ShortcutKeyMonitor::ShortcutKeyMonitor() = default;

ShortcutKeyMonitor::~ShortcutKeyMonitor() = default;

bool ShortcutKeyMonitor::addLocalMonitorForEventsMatchingMask(int mask, QString& error)
{
    if (mask != kKeyDownMask) {
        error = QStringLiteral("only key presses can be watched");
        return false;
    }
    mMonitor = Platform::Keys().Monitor(
        [](const Platform::KeyPress& press) { return MenuShortcutController::RecordedEvent(press); }, error);
    return mMonitor != nullptr;
}
