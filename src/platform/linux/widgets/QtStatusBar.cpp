#include "platform/linux/widgets/QtStatusBar.h"

#include "platform/linux/StatusNotifierWatch.h"
#include "platform/linux/xcb/XcbTrayColours.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

namespace Platform::Linux {

namespace {

// An XEmbed tray resizes and moves the widget that Qt embeds for the icon;
// Qt does not tell, so those events are watched as they pass. A
// StatusNotifierItem has no such widget and never reports a size.
class TrayWidgetWatch final : public QObject {
public:
    std::function<void()> Changed;
    // Also told of each change, for the colours around the icon.
    std::function<void()> Placed;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && watched->isWidgetType()
            && watched->inherits("QSystemTrayIconSys")) {
            if (Changed) {
                Changed();
            }
            if (Placed) {
                Placed();
            }
        }
        return false;
    }
};

// The window Qt embeds in an XEmbed tray for the icon; 0 for a
// StatusNotifierItem, which has none.
quint32 EmbeddedIconWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QSystemTrayIconSys") && widget->testAttribute(Qt::WA_WState_Created)) {
            return quint32(widget->winId());
        }
    }
    return 0;
}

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
        // The tray paints its panel once the icon is in place: its colours
        // are read a moment after the last move, and once more later for a
        // tray that paints slowly.
        for (QTimer* settle : {&mColoursSoon, &mColoursLater, &mColoursLast}) {
            settle->setSingleShot(true);
            QObject::connect(settle, &QTimer::timeout, &mIcon, [this] {
                if (mColoursChanged) {
                    mColoursChanged();
                }
            });
        }
        mColoursSoon.setInterval(300);
        mColoursLater.setInterval(1500);
        // A loaded desktop can paint the panel later still.
        mColoursLast.setInterval(5000);
        mWatch.Placed = [this] { ReadColoursSoon(); };
        ListenForPlacement();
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
        ListenForPlacement();
    }

    Surroundings Colours() const override
    {
        const quint32 window = EmbeddedIconWindow();
        if (!window) {
            return {};
        }
        const XcbTrayColours::Reading reading = XcbTrayColours::Read(window);
        return {reading.Foreground, reading.Background};
    }

    void SetColoursHandler(std::function<void()> changed) override
    {
        mColoursChanged = std::move(changed);
        // Placed before anyone listened: the readings start now.
        if (mIcon.isVisible() && mIcon.geometry().isValid()) {
            ReadColoursSoon();
        }
    }

    void ReadColoursSoon()
    {
        for (QTimer* settle : {&mColoursSoon, &mColoursLater, &mColoursLast}) {
            settle->start();
        }
    }

private:
    void ListenForPlacement()
    {
        if (!mWatching) {
            qApp->installEventFilter(&mWatch);
            mWatching = true;
        }
    }

    QSystemTrayIcon mIcon;
    std::function<void()> mClicked;
    std::function<void()> mColoursChanged;
    QTimer mColoursSoon;
    QTimer mColoursLater;
    QTimer mColoursLast;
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
