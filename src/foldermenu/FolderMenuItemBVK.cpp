#include "foldermenu/FolderMenuItemBVK.h"

#include "foldermenu/FolderActionQueue.h"

FolderMenuItemBVK::FolderMenuItemBVK(const QString& title, QObject* parent)
    : QAction(title, parent)
{
    connect(this, &QAction::triggered, this, &FolderMenuItemBVK::Action);
}

void FolderMenuItemBVK::Action()
{
    if (Target) {
        FolderActionQueue::QueueFolderAction(Target);
    }
}
