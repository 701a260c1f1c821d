/*
 * Keeps the tray icon and opens the status menu from it. A click goes through RequestMenu, which
 * starts a one-shot timer; at its timeout ShowMenu builds the menu and hands it to the tray item,
 * and the menu's aboutToHide leads to MenuClosed. mPopupRequested covers the wait for the timer
 * and mTracking the time the menu is up, so a click in either state asks for no second menu.
 */
#include "statusmenu/TrayStatusItem.h"

#include "core/DebugLog.h"
#include "platform/StatusBar.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/StatusMenuNotifier.h"
#include "statusmenu/TrayIconTint.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPalette>

#include <exception>

namespace {

// Trays show pictures as they are: a template takes the tint here.
QIcon TrayIconOf(const TrayIconImageRef& image, const QColor& tint)
{
    return image ? image->TrayIcon(tint) : QIcon();
}

// Until the tray tells its colours: the program's text colour.
QColor PaletteTint()
{
    return QGuiApplication::palette().color(QPalette::WindowText);
}

} // namespace

TrayStatusItem::TrayStatusItem(QObject* parent)
    : QObject(parent)
{
    mRequest.setSingleShot(true);
    mRequest.setInterval(1);
    connect(&mRequest, &QTimer::timeout, this, &TrayStatusItem::OpenRequestedMenu);
}

TrayStatusItem::~TrayStatusItem()
{
    QObject::disconnect(mClosedConnection);
    // An icon destroyed under its open menu still announces the close, so listeners are not left
    // believing that the menu is up.
    if (mTracking) {
        mTracking = false;
        emit StatusMenuItem::Notifier().MenuClosed();
    }
}

bool TrayStatusItem::Create(const TrayIconImageRef& image, QString& error)
{
    // A second call keeps the icon there is and ignores the new image.
    if (mItem) {
        return true;
    }
    mTint = PaletteTint();
    mItem = Platform::Tray().CreateItem(TrayIconOf(image, mTint), error);
    if (!mItem) {
        return false;
    }
    mImage = image;
    mItem->SetGeometryHandler([] { emit StatusMenuItem::Notifier().GeometryChanged(); });
    mItem->SetColoursHandler([this] { TrayColoursChanged(); });
    // The icon was made with the palette's colour; this redraws it when the tray's own colours
    // give another tint. It needs mImage, set above.
    TrayColoursChanged();
    mItem->SetToolTip(QStringLiteral("Vantrel"));
    mItem->SetMenu(nullptr);
    mItem->SetClickHandler([this] { RequestMenu(); });
    return true;
}

void TrayStatusItem::Close()
{
    mItem.reset();
}

void TrayStatusItem::RequestMenu()
{
    if (mTracking || mPopupRequested) {
        return;
    }
    mPopupRequested = true;
    mRequest.start();
}

void TrayStatusItem::OpenRequestedMenu()
{
    mPopupRequested = false;
    if (!StatusMenuItem::PopupIsBlocked()) {
        ShowMenu();
    }
}

void TrayStatusItem::ShowMenu()
{
    if (mTracking || StatusMenuItem::eStatusItem() != this) {
        return;
    }
    try {
        QMenu* menu = StatusMenuItem::BuildCurrentMenu();
        if (menu && mItem) {
            // Set before the pop-up, so that a menu closing within PopUpMenu finds the state it
            // has to clear.
            mTracking = true;
            mOpenMenu = menu;
            // Without this, a menu object handed out twice would call MenuClosed once for each
            // opening so far.
            QObject::disconnect(mClosedConnection);
            mClosedConnection = connect(menu, &QMenu::aboutToHide, this, &TrayStatusItem::MenuClosed);
            mItem->PopUpMenu(menu);
            if (menu->isVisible()) {
                return;
            }
        }
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not open its menu: ")
                                   + QString::fromUtf8(exception.what()));
    }
    // Reached when there was no menu or icon, when the menu is not visible after the pop-up, or
    // when building it threw: tracking must end here, since no aboutToHide may come.
    MenuClosed();
}

void TrayStatusItem::MenuClosed()
{
    QObject::disconnect(mClosedConnection);
    mOpenMenu = nullptr;
    mTracking = false;
    emit StatusMenuItem::Notifier().MenuClosed();
}

void TrayStatusItem::CancelMenuRequests()
{
    mRequest.stop();
    mPopupRequested = false;
}

void TrayStatusItem::SetImage(const TrayIconImageRef& image)
{
    mImage = image;
    if (mItem) {
        mItem->SetImage(TrayIconOf(image, mTint));
    }
}

void TrayStatusItem::TrayColoursChanged()
{
    if (!mItem) {
        return;
    }
    const QColor tint = TrayIconTint::For(mItem->Colours(), PaletteTint());
    if (tint == mTint) {
        return;
    }
    mTint = tint;
    // Only a template takes the tint; another picture stays as it was.
    if (mImage && mImage->IsTemplate()) {
        mItem->SetImage(TrayIconOf(mImage, mTint));
    }
}
