/*
 * Defers the hook by one event-loop turn, checking hook and window both when announced and when
 * called, since either may be gone by then.
 */
#include "windows/messages/MessageShownHook.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace MessageShownHook {

Hook& Installed()
{
    static Hook hook;
    return hook;
}

void Announce(QWidget* window)
{
    if (!Installed() || !window) {
        return;
    }
    QPointer<QWidget> guard(window);
    QTimer::singleShot(0, window, [guard]() {
        if (guard && Installed()) {
            Installed()(guard);
        }
    });
}

} // namespace MessageShownHook
