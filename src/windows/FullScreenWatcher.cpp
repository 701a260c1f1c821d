#include "windows/FullScreenWatcher.h"

#include "windows/FullScreenWatcherInterface.h"

#include <QEvent>
#include <QWidget>

FullScreenWatcher::FullScreenWatcher(QWidget* window)
    : QObject(window)
    , mWindow(window)
    , mFullScreen(window && window->isFullScreen())
{
    if (window) {
        window->installEventFilter(this);
    }
}

FullScreenWatcherInterface* FullScreenWatcher::xInterface() const
{
    return dynamic_cast<FullScreenWatcherInterface*>(mInterface.data());
}

void FullScreenWatcher::SetxInterface(FullScreenWatcherInterface* target)
{
    mInterface = dynamic_cast<QObject*>(target);
}

void FullScreenWatcher::windowDidEnterFullScreen()
{
    if (FullScreenWatcherInterface* target = xInterface()) {
        target->Interface_FullScreenEntered();
    }
}

void FullScreenWatcher::windowDidExitFullScreen()
{
    if (FullScreenWatcherInterface* target = xInterface()) {
        target->Interface_FullScreenExited();
    }
}

bool FullScreenWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mWindow && event->type() == QEvent::WindowStateChange) {
        const bool fullScreen = mWindow->isFullScreen();
        if (fullScreen != mFullScreen) {
            mFullScreen = fullScreen;
            if (fullScreen) {
                windowDidEnterFullScreen();
            } else {
                windowDidExitFullScreen();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
