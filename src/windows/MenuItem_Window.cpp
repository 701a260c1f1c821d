/*
 * Brings a window to the front when its menu entry is picked.
 */
#include "windows/MenuItem_Window.h"

#include "windows/WindowBase.h"

MenuItem_Window::MenuItem_Window(WindowBase* window, QObject* parent)
    : QAction(parent)
    , mWindow(window)
{
    setCheckable(true);
    connect(this, &QAction::triggered, this, [this] { MenuItemSelected(); });
}

bool MenuItem_Window::MenuItemSelected()
{
    WindowBase* target = mWindow;
    if (!target) {
        return false;
    }
    const QList<WindowBase*> windows = WindowBase::WindowsFrontToBack();
    // Compares addresses only, so the target is not touched until it is known to be listed;
    // WindowBase's destructor takes a window off the list.
    if (!windows.contains(target)) {
        return false;
    }
    target->Show(QString(), false);
    return true;
}
