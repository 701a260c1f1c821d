/*
 * Wires the status menu's notifier to the folder menus and the tray-icon chooser, and installs the
 * two adapters through which the menu and the chooser ask for what they need. The adapters are
 * installed by address, so they are function statics that outlive the call.
 */
#include "app/TrayConnections.h"

#include "app/StatusMenuTrayIconHost.h"
#include "app/TrayMenuParts.h"

#include "foldermenu/FolderMenuController.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/StatusMenuNotifier.h"
#include "statusmenu/TrayStatusItem.h"
#include "trayicon/TrayIconController.h"

#include <QList>
#include <QMetaObject>

namespace TrayConnections {

void Connect()
{
    // No receiver object: a status item that goes at exit, after the
    // application's children, still ends the folder tracking.
    static QList<QMetaObject::Connection> made;
    // Dropping the earlier connections first keeps a repeated call from having each signal handled
    // twice.
    for (const QMetaObject::Connection& connection : std::as_const(made)) {
        QObject::disconnect(connection);
    }
    static TrayMenuParts parts;
    StatusMenuItem::InstallParts(&parts);
    static StatusMenuTrayIconHost host;
    TrayIconController::InstallHost(&host);
    StatusMenuNotifier* notifier = &StatusMenuItem::Notifier();
    made = {
        QObject::connect(notifier, &StatusMenuNotifier::MenuAboutToBuild, &FolderMenuController::BeginMenuSnapshot),
        QObject::connect(notifier, &StatusMenuNotifier::MenuClosed, &FolderMenuController::EndTracking),
        QObject::connect(notifier, &StatusMenuNotifier::FolderChosen, &FolderMenuController::PerformOpen),
        QObject::connect(notifier, &StatusMenuNotifier::GeometryChanged, &TrayIconController::StatusGeometryChanged),
        QObject::connect(notifier, &StatusMenuNotifier::IconRemoved, &TrayIconController::CancelGeometryRefresh),
    };
}

// Asks the current item each time instead of keeping a flag from the notifier's signals.
bool MenuIsOpen()
{
    const TrayStatusItem* item = StatusMenuItem::eStatusItem();
    return item && item->IsTracking();
}

} // namespace TrayConnections
