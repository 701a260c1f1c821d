#pragma once

#include <QObject>
#include <QMenu>
#include <QPointer>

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

    // Puts the icon into the tray; false with the reason in error.
    bool Create(QString& error);

    // Unless the menu is open or already requested, marks it requested and
    // opens it 1 ms later.
    void RequestMenu();
    bool IsMenuRequested() const { return mMenuRequested; }
    // The menu is open.
    bool IsTracking() const { return mTracking; }

    // Shows the current tray image.
    void UpdateImage();

    QMenu* Menu() const { return mMenu; }
    Platform::StatusBarItem* TrayItem() const { return mItem.get(); }

private:
    void ShowMenu();
    void BuildMenu();
    // Runs the chosen command once the menu has closed.
    void Dispatch(const QString& command);

    std::unique_ptr<Platform::StatusBarItem> mItem;
    QPointer<QMenu> mMenu;
    bool mMenuRequested = false;
    bool mTracking = false;
};
