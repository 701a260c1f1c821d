#pragma once

#include <QObject>

// The program's status item in the system tray. For now it only keeps the
// request to open its menu; the menu itself comes with the status menu.
class MyCocoaStatusItemMBS : public QObject {
    Q_OBJECT
public:
    explicit MyCocoaStatusItemMBS(QObject* parent = nullptr);

    // Unless the menu is open or already requested, marks it requested and
    // opens it 1 ms later.
    void RequestMenu();
    bool IsMenuRequested() const { return mMenuRequested; }
    bool IsTracking() const { return mTracking; }

private:
    void ShowMenu();

    bool mMenuRequested = false;
    bool mTracking = false;
};
