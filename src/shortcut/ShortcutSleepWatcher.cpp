/*
 * Turns a session notice into CancelRecording. The callback holds this object's address, so the
 * watch is owned by the object itself, in mWatch.
 */
#include "shortcut/ShortcutSleepWatcher.h"

#include "platform/SessionNotices.h"
#include "shortcut/MenuShortcutController.h"

ShortcutSleepWatcher::ShortcutSleepWatcher() = default;

ShortcutSleepWatcher::~ShortcutSleepWatcher() = default;

bool ShortcutSleepWatcher::Observe(QString& error)
{
    mWatch = Platform::Session().Watch([this] { Event_GotNotification(); }, error);
    return mWatch != nullptr;
}

void ShortcutSleepWatcher::Event_GotNotification()
{
    MenuShortcutController::CancelRecording();
}
