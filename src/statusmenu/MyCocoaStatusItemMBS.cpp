/*
 * Owns the tray icon and opens the status menu from it. A click only starts a timer; when it
 * fires, the menu is built and shown unless the shortcut module blocks it. From then until
 * MenuClosed runs, the tracking flag turns further requests away. Closing is noticed through the
 * menu's aboutToHide signal, or directly when the menu did not stay open.
 */
#include "statusmenu/MyCocoaStatusItemMBS.h"

#include "core/DebugLog.h"
#include "foldermenu/FolderMenuController.h"
#include "platform/StatusBar.h"
#include "shortcut/MenuBarIconController.h"
#include "shortcut/MenuShortcutController.h"
#include "statusmenu/StatusMenuItem.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPalette>

#include <exception>

namespace {

// Trays show pictures as they are: a template takes the text colour here.
QIcon TrayIconOf(const MenuBarImageRef& image)
{
    return image ? image->TrayIcon(QGuiApplication::palette().color(QPalette::WindowText)) : QIcon();
}

} // namespace

MyCocoaStatusItemMBS::MyCocoaStatusItemMBS(QObject* parent)
    : QObject(parent)
{
    // Single shot, so one request opens the menu at most once.
    mRequest.setSingleShot(true);
    mRequest.setInterval(1);
    connect(&mRequest, &QTimer::timeout, this, &MyCocoaStatusItemMBS::OpenRequestedMenu);
}

MyCocoaStatusItemMBS::~MyCocoaStatusItemMBS()
{
    QObject::disconnect(mClosedConnection);
    // Destroyed with the menu open, the object ends folder tracking itself, because MenuClosed is
    // already disconnected.
    if (mTracking) {
        mTracking = false;
        FolderMenuController::EndTracking();
    }
}

bool MyCocoaStatusItemMBS::Create(const MenuBarImageRef& image, QString& error)
{
    // A second call succeeds but leaves the existing icon and its image alone.
    if (mItem) {
        return true;
    }
    mItem = Platform::Tray().CreateItem(TrayIconOf(image), error);
    if (!mItem) {
        return false;
    }
    mImage = image;
    mItem->SetGeometryHandler([] { MenuBarIconController::StatusGeometryChanged(); });
    mItem->SetToolTip(QStringLiteral("Vantrel"));
    mItem->SetMenu(nullptr);
    mItem->SetClickHandler([this] { RequestMenu(); });
    return true;
}

void MyCocoaStatusItemMBS::Close()
{
    mItem.reset();
}

void MyCocoaStatusItemMBS::RequestMenu()
{
    if (mTracking || mPopupRequested) {
        return;
    }
    mPopupRequested = true;
    mRequest.start();
}

void MyCocoaStatusItemMBS::OpenRequestedMenu()
{
    // Cleared before the check, so a blocked opening does not make RequestMenu ignore later
    // clicks.
    mPopupRequested = false;
    if (!MenuShortcutController::NativePopupIsBlocked()) {
        ShowMenu();
    }
}

void MyCocoaStatusItemMBS::ShowMenu()
{
    if (mTracking || StatusMenuItem::eStatusItem() != this) {
        return;
    }
    try {
        QMenu* menu = StatusMenuItem::CreateCocoaVersion();
        if (menu && mItem) {
            // Set before PopUpMenu, so a request arriving while that call runs is ignored.
            mTracking = true;
            mOpenMenu = menu;
            QObject::disconnect(mClosedConnection);
            mClosedConnection = connect(menu, &QMenu::aboutToHide, this, &MyCocoaStatusItemMBS::MenuClosed);
            mItem->PopUpMenu(menu);
            // Still open: the aboutToHide connection will do the cleanup.
            if (menu->isVisible()) {
                return;
            }
        }
    } catch (const std::exception& exception) {
        CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel could not open its menu: ")
                                 + QString::fromUtf8(exception.what()));
    }
    // Reached when there was no menu, it did not stay visible or opening it threw; without this
    // the tracking flag could stay set and block later openings.
    MenuClosed();
}

void MyCocoaStatusItemMBS::MenuClosed()
{
    QObject::disconnect(mClosedConnection);
    mOpenMenu = nullptr;
    mTracking = false;
    FolderMenuController::EndTracking();
}

void MyCocoaStatusItemMBS::CancelMenuRequests()
{
    mRequest.stop();
    mPopupRequested = false;
}

void MyCocoaStatusItemMBS::SetImage(const MenuBarImageRef& image)
{
    // Kept even without a tray item, so Image() reports it.
    mImage = image;
    if (mItem) {
        mItem->SetImage(TrayIconOf(image));
    }
}
