#include "statusmenu/StatusMenuItem.h"

#include "app/PlatformWords.h"
#include "core/DebugLog.h"
#include "platform/StatusBar.h"
#include "shortcut/MenuBarIconController.h"
#include "statusmenu/MyCocoaStatusItemMBS.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <exception>

namespace StatusMenuItem {

namespace {

QPointer<MyCocoaStatusItemMBS> gStatusItem;
// The item this module made, and so deletes; a test may lend one of its own.
QPointer<MyCocoaStatusItemMBS> gCreatedItem;
MenuBarImageRef gDefaultIcon;

QString CannotCreateSentence()
{
    return QStringLiteral("Vantrel could not create its ") + PlatformWords::MenuBarIcon()
           + QStringLiteral(". Please restart the app.");
}

} // namespace

QString CreateMenu()
{
    try {
        if (!Platform::Tray().IsAvailable()) {
            return QStringLiteral("The ") + PlatformWords::MenuBar()
                   + QStringLiteral(" is unavailable. Please restart Vantrel.");
        }
        RemoveMenu();
        auto* item = new MyCocoaStatusItemMBS(QCoreApplication::instance());
        gDefaultIcon = MenuBarIconController::DefaultImage(18.0);
        QString error;
        if (!item->Create(MenuBarIconController::CurrentImage(gDefaultIcon), error)) {
            delete item;
            gDefaultIcon.reset();
            CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel menu creation failed: ") + error);
            return CannotCreateSentence();
        }
        gCreatedItem = item;
        gStatusItem = item;
        return QString();
    } catch (const std::exception& exception) {
        CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel menu creation failed: ")
                                 + QString::fromUtf8(exception.what()));
        RemoveMenu();
        return CannotCreateSentence();
    }
}

void Refresh()
{
    MyCocoaStatusItemMBS* item = gStatusItem.data();
    if (!item || item->IsTracking()) {
        return;
    }
}

void RemoveMenu()
{
    MenuBarIconController::CancelGeometryRefresh();
    if (gStatusItem == gCreatedItem) {
        gStatusItem = nullptr;
    }
    delete gCreatedItem.data();
    gCreatedItem = nullptr;
    gDefaultIcon.reset();
}

void UpdateMenuBarIcon()
{
    MyCocoaStatusItemMBS* item = gStatusItem.data();
    if (!item) {
        return;
    }
    if (item->IsTracking()) {
        QTimer::singleShot(40, item, [] { UpdateMenuBarIcon(); });
        return;
    }
    item->SetImage(MenuBarIconController::CurrentImage(gDefaultIcon));
}

MenuBarImageRef DefaultIcon()
{
    return gDefaultIcon;
}

bool CanOpenFromShortcut()
{
    MyCocoaStatusItemMBS* item = gStatusItem.data();
    return item && !item->IsDispatching() && !item->IsTracking();
}

MyCocoaStatusItemMBS* eStatusItem()
{
    return gStatusItem.data();
}

void SeteStatusItem(MyCocoaStatusItemMBS* item)
{
    gStatusItem = item;
}

} // namespace StatusMenuItem
