/*
 * Shows a system tray icon as a status bar item. IsAvailable waits up to about 15 seconds for a
 * tray, and CreateItem builds an item, whose constructor already shows the icon, and hands it over
 * if the icon then reports itself visible. Clicks reach the handler through a lambda that reads
 * mClicked at the time of the click, so the handler can be set or replaced after the item is made.
 */
#include "platform/linux/QtStatusBar.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QThread>

namespace Platform::Linux {

namespace {

class QtStatusBarItem final : public StatusBarItem {
public:
    explicit QtStatusBarItem(const QIcon& image)
    {
        mIcon.setIcon(image);
        QObject::connect(&mIcon, &QSystemTrayIcon::activated, &mIcon,
                         [this](QSystemTrayIcon::ActivationReason reason) {
                             if ((reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                                 && mClicked) {
                                 mClicked();
                             }
                         });
        mIcon.show();
    }

    ~QtStatusBarItem() override { mIcon.hide(); }

    void SetImage(const QIcon& image) override { mIcon.setIcon(image); }
    void SetToolTip(const QString& text) override { mIcon.setToolTip(text); }
    // The icon does not take ownership of the menu, so deleting it stays with the caller.
    void SetMenu(QMenu* menu) override { mIcon.setContextMenu(menu); }
    void SetClickHandler(std::function<void()> clicked) override { mClicked = std::move(clicked); }

    void PopUpMenu(QMenu* menu) override
    {
        if (!menu) {
            return;
        }
        const QRect icon = mIcon.geometry();
        // When the tray gives no usable geometry, the menu opens at the mouse pointer instead.
        menu->popup(icon.isValid() ? icon.bottomLeft() : QCursor::pos());
    }

    bool IsVisible() const override { return mIcon.isVisible(); }

private:
    QSystemTrayIcon mIcon;
    std::function<void()> mClicked;
};

} // namespace

bool QtStatusBar::IsAvailable()
{
    // Started at login, the program often comes up before the panel that
    // holds the tray: give the tray a moment before calling it missing.
    // User input and sockets wait meanwhile, so nothing re-enters start-up.
    constexpr int kWaitForTrayMs = 15000;
    QElapsedTimer waited;
    waited.start();
    while (!QSystemTrayIcon::isSystemTrayAvailable()) {
        if (waited.elapsed() >= kWaitForTrayMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers,
                                        100);
        // processEvents returns as soon as nothing is pending, so this sleep keeps the loop from
        // spinning.
        QThread::msleep(100);
    }
    return true;
}

std::unique_ptr<StatusBarItem> QtStatusBar::CreateItem(const QIcon& image, QString& error)
{
    auto item = std::make_unique<QtStatusBarItem>(image);
    if (!item->IsVisible()) {
        error = QStringLiteral("the tray did not take the icon");
        return nullptr;
    }
    return item;
}

} // namespace Platform::Linux
