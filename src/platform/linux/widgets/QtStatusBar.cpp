#include "platform/linux/widgets/QtStatusBar.h"

#include "platform/linux/StatusNotifierWatch.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>

namespace Platform::Linux {

namespace {

// An XEmbed tray resizes and moves the widget that Qt embeds for the icon;
// Qt does not tell, so those events are watched as they pass. A
// StatusNotifierItem has no such widget and never reports a size.
class TrayWidgetWatch final : public QObject {
public:
    std::function<void()> Changed;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && Changed && watched->isWidgetType()
            && watched->inherits("QSystemTrayIconSys")) {
            Changed();
        }
        return false;
    }
};

class QtStatusBarItem final : public StatusBarItem {
public:
    explicit QtStatusBarItem(const QIcon& image)
    {
        mIcon.setIcon(image);
        QObject::connect(&mIcon, &QSystemTrayIcon::activated, &mIcon, [this](QSystemTrayIcon::ActivationReason reason) {
            // Every button opens the one menu: the right button (an XEmbed
            // right click, a StatusNotifierItem's ContextMenu) and the middle
            // one (MiddleClick, SecondaryActivate) as the left does.
            if (reason != QSystemTrayIcon::Unknown && mClicked) {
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

    Placement Geometry() const override
    {
        Placement placement;
        const QRect area = mIcon.geometry();
        if (area.isValid() && !area.isEmpty()) {
            placement.Area = QRectF(area);
        }
        QScreen* screen = area.isValid() ? QGuiApplication::screenAt(area.center()) : nullptr;
        if (!screen) {
            screen = QGuiApplication::primaryScreen();
        }
        if (screen) {
            placement.Scale = screen->devicePixelRatio();
            placement.ScreenWidth = screen->geometry().width();
        }
        return placement;
    }

    void SetGeometryHandler(std::function<void()> changed) override
    {
        mWatch.Changed = std::move(changed);
        if (mWatch.Changed && !mWatching) {
            qApp->installEventFilter(&mWatch);
            mWatching = true;
        }
    }

private:
    QSystemTrayIcon mIcon;
    std::function<void()> mClicked;
    TrayWidgetWatch mWatch;
    bool mWatching = false;
};

} // namespace

QtStatusBar::QtStatusBar(std::function<bool()> xembedTrayOwned)
    : mXembedTrayOwned(std::move(xembedTrayOwned))
{
}

QtStatusBar::~QtStatusBar() = default;

// Made at the first question: the bus connection needs the application.
StatusNotifierWatch* QtStatusBar::Notifiers()
{
    if (!mNotifiers) {
        mNotifiers = std::make_unique<StatusNotifierWatch>(QDBusConnection::sessionBus());
    }
    return mNotifiers.get();
}

bool QtStatusBar::AnswerKnown()
{
    return Notifiers()->Known();
}

bool QtStatusBar::IsAvailable()
{
    const bool xembed = mXembedTrayOwned && mXembedTrayOwned();
    // An XEmbed tray is enough for Qt too: its question, which waits on the
    // bus, is asked only while the bus's answer may still change the reply.
    if (!AnswerKnown()) {
        return xembed || QSystemTrayIcon::isSystemTrayAvailable();
    }
    return Notifiers()->HostRegistered() || xembed;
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
