/*
 * Connects the item's own triggered signal to Action, so choosing the row queues its target for
 * later handling.
 */
#include "foldermenu/FolderMenuItem.h"

#include "statusmenu/StatusMenuItem.h"

FolderMenuItem::FolderMenuItem(const QString& title, QObject* parent)
    : QAction(title, parent)
{
    connect(this, &QAction::triggered, this, &FolderMenuItem::Action);
}

void FolderMenuItem::Action()
{
    if (Target) {
        StatusMenuItem::QueueFolderAction(Target);
    }
}
