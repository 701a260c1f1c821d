#include "platform/linux/QtStatusBar.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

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
    void SetMenu(QMenu* menu) override { mIcon.setContextMenu(menu); }
    void SetClickHandler(std::function<void()> clicked) override { mClicked = std::move(clicked); }

    void PopUpMenu(QMenu* menu) override
    {
        if (!menu) {
            return;
        }
        const QRect icon = mIcon.geometry();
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
    return QSystemTrayIcon::isSystemTrayAvailable();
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
