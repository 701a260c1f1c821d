#pragma once

#include "platform/StatusBar.h"

#include <QList>
#include <QMenu>

namespace Platform::Sim {

class SimStatusBarItem;

// A tray that is there unless a test takes it away. The items it made stay
// reachable while they live.
class SimStatusBar final : public StatusBar {
public:
    SimStatusBar();
    ~SimStatusBar() override;

    bool IsAvailable() override { return mAvailable; }
    std::unique_ptr<StatusBarItem> CreateItem(const QIcon& image, QString& error) override;

    void SetAvailable(bool available) { mAvailable = available; }
    // The next CreateItem fails with this reason when it is not empty.
    void SetRefusal(const QString& reason) { mRefusal = reason; }

    // The items alive now, oldest first.
    QList<SimStatusBarItem*> Items() const;

    struct Shared;

private:
    bool mAvailable = true;
    QString mRefusal;
    std::shared_ptr<Shared> mShared;
};

class SimStatusBarItem final : public StatusBarItem {
public:
    SimStatusBarItem(std::shared_ptr<SimStatusBar::Shared> shared, const QIcon& image);
    ~SimStatusBarItem() override;

    void SetImage(const QIcon& image) override { mImage = image; }
    void SetToolTip(const QString& text) override { mToolTip = text; }
    void SetMenu(QMenu* menu) override { mMenu = menu; }
    void SetClickHandler(std::function<void()> clicked) override { mClicked = std::move(clicked); }
    // Shows the menu as the real tray does, at the top left corner.
    void PopUpMenu(QMenu* menu) override
    {
        mPoppedUp.append(menu);
        if (menu) {
            menu->popup(QPoint(0, 0));
        }
    }
    bool IsVisible() const override { return true; }
    Placement Geometry() const override { return mPlacement; }
    void SetGeometryHandler(std::function<void()> changed) override { mGeometryChanged = std::move(changed); }

    QIcon Image() const { return mImage; }
    QString ToolTip() const { return mToolTip; }
    QMenu* Menu() const { return mMenu; }
    QList<QMenu*> PoppedUpMenus() const { return mPoppedUp; }
    // The tray gives the icon another place, and says so when tell is set.
    void SetGeometry(const Placement& placement, bool tell = true)
    {
        mPlacement = placement;
        if (tell && mGeometryChanged) {
            mGeometryChanged();
        }
    }
    // The user clicks the icon.
    void Click()
    {
        if (mClicked) {
            mClicked();
        }
    }

private:
    std::shared_ptr<SimStatusBar::Shared> mShared;
    QIcon mImage;
    QString mToolTip;
    QMenu* mMenu = nullptr;
    std::function<void()> mClicked;
    QList<QMenu*> mPoppedUp;
    Placement mPlacement;
    std::function<void()> mGeometryChanged;
};

} // namespace Platform::Sim
