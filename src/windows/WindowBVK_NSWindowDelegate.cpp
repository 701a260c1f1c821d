/*
 * Filters a window's events to notice when it enters or leaves full screen, and passes each change
 * on to the interface target. Without a target a change is still recorded but reported to nobody,
 * and it is not repeated for a target set later.
 */
#include "windows/WindowBVK_NSWindowDelegate.h"

#include "windows/WindowBVK_NSWindowDelegate_Interface.h"

#include <QEvent>
#include <QWidget>

// The window becomes the parent, so the watcher is deleted with it. The starting state is read
// here, so a window already in full screen causes no report until it leaves.
WindowBVK_NSWindowDelegate::WindowBVK_NSWindowDelegate(QWidget* window)
    : QObject(window)
    , mWindow(window)
    , mFullScreen(window && window->isFullScreen())
{
    if (window) {
        window->installEventFilter(this);
    }
}

WindowBVK_NSWindowDelegate_Interface* WindowBVK_NSWindowDelegate::xInterface() const
{
    return dynamic_cast<WindowBVK_NSWindowDelegate_Interface*>(mInterface.data());
}

// The target must also be a QObject, or the cast stores null and reports go nowhere.
void WindowBVK_NSWindowDelegate::SetxInterface(WindowBVK_NSWindowDelegate_Interface* target)
{
    mInterface = dynamic_cast<QObject*>(target);
}

void WindowBVK_NSWindowDelegate::windowDidEnterFullScreen()
{
    if (WindowBVK_NSWindowDelegate_Interface* target = xInterface()) {
        target->Interface_FullScreenEntered();
    }
}

void WindowBVK_NSWindowDelegate::windowDidExitFullScreen()
{
    if (WindowBVK_NSWindowDelegate_Interface* target = xInterface()) {
        target->Interface_FullScreenExited();
    }
}

bool WindowBVK_NSWindowDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mWindow && event->type() == QEvent::WindowStateChange) {
        const bool fullScreen = mWindow->isFullScreen();
        // Minimizing and maximizing raise the same event, so only a real change of the full-screen
        // state is reported.
        if (fullScreen != mFullScreen) {
            mFullScreen = fullScreen;
            if (fullScreen) {
                windowDidEnterFullScreen();
            } else {
                windowDidExitFullScreen();
            }
        }
    }
    // The event is only observed; the base filter returns false, so the window still receives it.
    return QObject::eventFilter(watched, event);
}
