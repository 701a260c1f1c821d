#include "statusmenu/TrayStatusItem.h"

#include "core/DebugLog.h"
#include "platform/StatusBar.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/StatusMenuParts.h"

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
    if (mTracking) {
        mTracking = false;
        StatusMenuParts::EndFolderTracking();
    }
}

bool TrayStatusItem::Create(const MenuBarImageRef& image, QString& error)
{
    if (mItem) {
        return true;
    }
    mItem = Platform::Tray().CreateItem(TrayIconOf(image), error);
    if (!mItem) {
        return false;
    }
    mImage = image;
    mItem->SetGeometryHandler([] { StatusMenuParts::GeometryChanged(); });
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
    if (!StatusMenuParts::PopupIsBlocked()) {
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
            mTracking = true;
            mOpenMenu = menu;
            QObject::disconnect(mClosedConnection);
            mClosedConnection = connect(menu, &QMenu::aboutToHide, this, &TrayStatusItem::MenuClosed);
            mItem->PopUpMenu(menu);
            if (menu->isVisible()) {
                return;
            }
        }
    } catch (const std::exception& exception) {
        CoreBasicUI::LogDebugLine(QStringLiteral("Vantrel could not open its menu: ")
                                  + QString::fromUtf8(exception.what()));
    }
    MenuClosed();
}

void TrayStatusItem::MenuClosed()
{
    QObject::disconnect(mClosedConnection);
    mOpenMenu = nullptr;
    mTracking = false;
    StatusMenuParts::EndFolderTracking();
}

void TrayStatusItem::CancelMenuRequests()
{
    mRequest.stop();
    mPopupRequested = false;
}

void TrayStatusItem::SetImage(const MenuBarImageRef& image)
{
    mImage = image;
    if (mItem) {
        mItem->SetImage(TrayIconOf(image));
    }
}
