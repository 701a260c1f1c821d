/*
 * Ties a checkable menu action to one window: triggering it shows that window, provided it still
 * exists.
 */
#include "windows/WindowMenuItem.h"

#include "windows/WindowBase.h"

WindowMenuItem::WindowMenuItem(WindowBase* window, QObject* parent)
    : QAction(parent)
    , mWindow(window)
{
    setCheckable(true);
    connect(this, &QAction::triggered, this, [this] { MenuItemSelected(); });
}

bool WindowMenuItem::MenuItemSelected()
{
    WindowBase* target = mWindow;
    if (!target) {
        return false;
    }
    const QList<WindowBase*> windows = WindowBase::WindowsFrontToBack();
    // The guarded pointer turns null only on destruction, so this also refuses a window that still
    // exists but has left the list.
    if (!windows.contains(target)) {
        return false;
    }
    target->Show(QString(), false);
    return true;
}
