#pragma once

#include "catalog/ApplicationEntry.h"
#include "foldermenu/FolderMenuBudgetBVK.h"

#include "statusmenu/ApplicationMenuBVK.h"
#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class FolderMenuItemBVK;

// The submenu of one folder level of a pinned folder. It fills itself from
// the folder menus' cache when it is about to be shown and empties its state
// when it closes. Main thread only.
class FolderMenuBVK : public ApplicationMenuBVK {
    Q_OBJECT
public:
    explicit FolderMenuBVK(const QString& title = QString(), QWidget* parent = nullptr);

    std::shared_ptr<ApplicationEntry> RootEntry;
    QString RelativePath;
    qint64 Depth = 0;
    std::shared_ptr<FolderMenuBudgetBVK> Budget;
    QStringList AncestorPaths;
    QList<QPointer<FolderMenuItemBVK>> RetainedItems;
    QList<QPointer<FolderMenuBVK>> RetainedMenus;
    bool Prepared = false;
    bool Counted = false;
    QString RootIdentity;
    QString ExpectedIdentity;
    QString WaitingKey;
    bool IsOpen = false;

    // The menu's own events, as the native menu raises them.
    void EnableMenuItems();
    void WillOpen();
    void DidClose();
};
