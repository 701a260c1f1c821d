#pragma once

// The state of the status menu module, for its own files. Main thread only.
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/TrayMenu.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>

#include <memory>

struct StatusMenuState {
    QPointer<TrayStatusItem> eStatusItem;
    // The item this module made, and so deletes; a test may lend one.
    QPointer<TrayStatusItem> mCreatedItem;
    TrayIconImageRef DefaultIcon;
    // The objects of the current menu: items in the order made, and every
    // menu, the top one first. The menus are owned here; items belong to
    // their menus.
    QList<QPointer<QAction>> mSavedMenuRefs;
    QList<QPointer<QMenu>> mSavedNativeMenus;
    QPointer<QMenu> mCurrentMenu;
    // "App Actions" and "Help and Support", kept from one build to the next
    // and emptied at each: making and deleting a menu costs as much as many
    // rows.
    QPointer<TrayMenu> mActionsMenu;
    QPointer<TrayMenu> mHelpMenu;
    // A rebuild was asked for while nobody had the menu open: it is made when
    // the menu is next wanted, so a burst of changes builds it once.
    bool mStale = false;
    bool mDispatching = false;
    // Parent of every pending dispatch timer: deleting it cancels them.
    std::unique_ptr<QObject> mDispatchContext;
    int mPendingDispatches = 0;
    StatusMenuItem::ProgramCommandHandler mProgramCommands;
    StatusMenuParts* mParts = nullptr;
    bool mPopupBlocked = false;
};

namespace StatusMenuItem {
StatusMenuState& State();
// Deletes menus of a replaced build once control is back in the event loop.
void ReleaseMenus(const QList<QPointer<QMenu>>& menus);
// Shows a sentence through the message service (the program's: a modal
// message box), after bringing the program forward.
void ShowMessage(const QString& sentence);
} // namespace StatusMenuItem
