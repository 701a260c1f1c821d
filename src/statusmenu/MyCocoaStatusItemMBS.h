#pragma once

#include "shortcut/MenuBarImage.h"

#include <QObject>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <memory>


namespace Platform {
class StatusBarItem;
}

// The program's icon in the tray with its menu. Until the status menu
// arrives the menu offers the Welcome window and Quit only.
class MyCocoaStatusItemMBS : public QObject {
    Q_OBJECT
public:
    explicit MyCocoaStatusItemMBS(QObject* parent = nullptr);
    ~MyCocoaStatusItemMBS() override;

    // Puts the icon into the tray with the image; false with the reason in
    // error.
    bool Create(const MenuBarImageRef& image, QString& error);

    // Unless the menu is open or already requested, marks it requested and
    // opens it 1 ms later, unless the shortcut module blocks it then.
    void RequestMenu();
    // Drops a requested opening.
    void CancelMenuRequests();
    bool IsMenuRequested() const { return mMenuRequested; }
    // The menu is open.
    bool IsTracking() const { return mTracking; }
    // A menu command waits to run.
    bool IsDispatching() const { return mDispatching > 0; }

    // The image the icon shows, and a new one.
    MenuBarImageRef Image() const { return mImage; }
    void SetImage(const MenuBarImageRef& image);

    QMenu* Menu() const { return mMenu; }
    Platform::StatusBarItem* TrayItem() const { return mItem.get(); }

private:
    void ShowMenu();
    void BuildMenu();
    // Runs the chosen command once the menu has closed.
    void Dispatch(const QString& command);

    std::unique_ptr<Platform::StatusBarItem> mItem;
    QPointer<QMenu> mMenu;
    MenuBarImageRef mImage;
    QTimer mMenuRequest;
    bool mMenuRequested = false;
    bool mTracking = false;
    int mDispatching = 0;
};
