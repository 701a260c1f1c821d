#include "windows/MenuItem_Window.h"

#include "windows/WindowBVK.h"

MenuItem_Window::MenuItem_Window(WindowBVK* window, QObject* parent)
    : QAction(parent)
    , mWindow(window)
{
    setCheckable(true);
    connect(this, &QAction::triggered, this, [this] { MenuItemSelected(); });
}

bool MenuItem_Window::MenuItemSelected()
{
    WindowBVK* target = mWindow;
    if (!target) {
        return false;
    }
    const QList<WindowBVK*> windows = WindowBVK::WindowsFrontToBack();
    if (!windows.contains(target)) {
        return false;
    }
    target->Show(QString(), false);
    return true;
}
