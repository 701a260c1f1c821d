/*
 * Connects triggered to Action in the constructor, so a chosen row queues its FolderMenuTargetBVK
 * if it has one.
 */
#include "foldermenu/FolderMenuItemBVK.h"

#include "statusmenu/StatusMenuItem.h"

FolderMenuItemBVK::FolderMenuItemBVK(const QString& title, QObject* parent)
    : QAction(title, parent)
{
    connect(this, &QAction::triggered, this, &FolderMenuItemBVK::Action);
}

void FolderMenuItemBVK::Action()
{
    if (Target) {
        StatusMenuItem::QueueFolderAction(Target);
    }
}
