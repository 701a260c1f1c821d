#include "windows/messages/MessageShownHook.h"

#include "windows/messages/MsgBox.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
MessageBoxTesting::ShownHook gHook;
}

namespace MessageBoxTesting {

void SetShownHook(ShownHook hook)
{
    gHook = std::move(hook);
}

} // namespace MessageBoxTesting

namespace MessageShownHook {

void Announce(QWidget* window)
{
    if (!gHook || !window) {
        return;
    }
    QPointer<QWidget> guard(window);
    QTimer::singleShot(0, window, [guard]() {
        if (guard && gHook) {
            gHook(guard);
        }
    });
}

} // namespace MessageShownHook
