#pragma once

#include <QAction>
#include <QPointer>

class WindowBase;

// One item of the Window menu. It holds its window through a guarded pointer,
// so an item that outlives its window can never bring up another one.
class WindowMenuItem : public QAction {
    Q_OBJECT
public:
    WindowMenuItem(WindowBase* window, QObject* parent = nullptr);

    WindowBase* Window() const { return mWindow; }

    // Shows the item's window; false when that window is gone.
    bool MenuItemSelected();

private:
    QPointer<WindowBase> mWindow;
};
