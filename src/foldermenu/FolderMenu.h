#pragma once

#include "catalog/ApplicationEntry.h"
#include "foldermenu/FolderMenuBudget.h"

#include "statusmenu/TrayMenu.h"
#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class FolderMenuItem;

// The submenu of one folder level of a pinned folder. It fills itself from
// the folder menus' cache when it is about to be shown and empties its state
// when it closes. Main thread only.
class FolderMenu : public TrayMenu {
    Q_OBJECT
public:
    explicit FolderMenu(const QString& title = QString(), QWidget* parent = nullptr);

    std::shared_ptr<ApplicationEntry> RootEntry;
    QString RelativePath;
    qint64 Depth = 0;
    std::shared_ptr<FolderMenuBudget> Budget;
    QStringList AncestorPaths;
    QList<QPointer<FolderMenuItem>> RetainedItems;
    QList<QPointer<FolderMenu>> RetainedMenus;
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
