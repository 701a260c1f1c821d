/*
 * Passes login-item requests on to one process-wide set of handlers. Each handler is tested before
 * its call, so a partly filled set works, with a fallback for each one left out.
 */
#include "programwindows/preferences/PreferencesServices.h"

namespace PreferencesServices {

namespace {

LoginItemHandlers& InstalledLoginItem()
{
    // Made on first use, so installing does not depend on the order in which static objects are
    // set up.
    static LoginItemHandlers handlers;
    return handlers;
}

} // namespace

void InstallLoginItem(LoginItemHandlers handlers)
{
    InstalledLoginItem() = std::move(handlers);
}

bool SetLoginItemEnabled(bool enabled)
{
    const LoginItemHandlers& handlers = InstalledLoginItem();
    return handlers.SetEnabled ? handlers.SetEnabled(enabled) : false;
}

qint64 ReadLoginItemStatus()
{
    const LoginItemHandlers& handlers = InstalledLoginItem();
    // The fallback is negative on purpose: ViewForLoginStatus() then shows the stored preference.
    return handlers.ReadStatus ? handlers.ReadStatus() : -1;
}

QString LoginItemStatusText(qint64 status)
{
    const LoginItemHandlers& handlers = InstalledLoginItem();
    return handlers.StatusText ? handlers.StatusText(status) : QStringLiteral("Login item status is unavailable");
}

void OpenLoginItemSettings()
{
    const LoginItemHandlers& handlers = InstalledLoginItem();
    if (handlers.OpenSystemSettings) {
        handlers.OpenSystemSettings();
    }
}

} // namespace PreferencesServices
