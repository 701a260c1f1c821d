/*
 * Cancels shortcut recording whenever the session watch reports a notice. Nothing is watched until
 * Observe is called, which returns false, with the reason in error, when no watch was obtained.
 */
#include "shortcut/ApplicationShortcutSleepBVK.h"

#include "platform/SessionNotices.h"
#include "shortcut/MenuShortcutController.h"

ApplicationShortcutSleepBVK::ApplicationShortcutSleepBVK() = default;

ApplicationShortcutSleepBVK::~ApplicationShortcutSleepBVK() = default;

bool ApplicationShortcutSleepBVK::Observe(QString& error)
{
    mWatch = Platform::Session().Watch([this] { Event_GotNotification(); }, error);
    return mWatch != nullptr;
}

void ApplicationShortcutSleepBVK::Event_GotNotification()
{
    MenuShortcutController::CancelRecording();
}
