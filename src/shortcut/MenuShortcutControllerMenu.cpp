// Opening the status menu when the shortcut is let go.
#include "shortcut/MenuShortcutController.h"

#include "controls/ModalInteraction.h"
#include "core/DebugLog.h"
#include "core/Startup.h"
#include "foundation/DeferredCalls.h"
#include "shortcut/MenuShortcutControllerState.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/TrayStatusItem.h"

#include <exception>

namespace MenuShortcutController {

using Detail::S;

namespace Detail {

QString OpenRequestedMenuCall()
{
    return QStringLiteral("MenuShortcutController.OpenRequestedMenu");
}

void TellPopupBlock()
{
    StatusMenuItem::SetPopupBlocked(NativePopupIsBlocked());
}

} // namespace Detail

void KeyReleased(HotKeyRegistration* registration)
{
    // Ignores a release from a registration that is no longer the current one, and further
    // releases while a request is already queued.
    if (!registration || registration != S().HotKey.get() || S().PopupPending) {
        return;
    }
    if (CanRequestMenu()) {
        S().PopupPending = true;
        DeferredCalls::CallLater(Detail::OpenRequestedMenuCall(), 1, [] { OpenRequestedMenu(); });
    }
}

void OpenRequestedMenu()
{
    // Cleared before the check, so a request that is turned down does not block the next key
    // release.
    S().PopupPending = false;
    // Checked again because recording, closing or a modal window may have begun since the call was
    // queued.
    if (CanRequestMenu()) {
        if (TrayStatusItem* item = StatusMenuItem::eStatusItem()) {
            item->RequestMenu();
        }
    }
}

bool CanRequestMenu()
{
    // The modal check comes last, so it runs, and can log a failure, only when nothing else
    // already forbids the menu.
    return S().Initialized && !S().Closing && !S().Recording && !S().AwaitingRelease && S().HotKey
           && Startup::ApplicationStartupHandled() && StatusMenuItem::CanOpenFromShortcut()
           && !ModalInteractionActive();
}

bool ModalInteractionActive()
{
    try {
        return ModalInteraction::Active();
    } catch (const std::exception& exception) {
        // Logged once per state, since this check runs up to twice for each key release.
        if (!S().ReportedModalError) {
            S().ReportedModalError = true;
            DebugLogging::LogDebugLine(
                QStringLiteral("Vantrel could not check modal state before a keyboard menu request: ")
                + QString::fromUtf8(exception.what()));
        }
        // When the answer is unknown the menu stays shut rather than opening over a possible modal
        // window.
        return true;
    }
}

bool NativePopupIsBlocked()
{
    return S().Closing || S().Recording;
}

} // namespace MenuShortcutController
