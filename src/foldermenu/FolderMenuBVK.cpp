/*
 * Ties filling and closing to Qt's own signals: aboutToShow populates the menu unless Prepared is
 * still set and then begins it, while aboutToHide ends it and resets Prepared, which makes the
 * next showing populate it anew.
 */
#include "foldermenu/FolderMenuBVK.h"

#include "foldermenu/FolderMenuController.h"

FolderMenuBVK::FolderMenuBVK(const QString& title, QWidget* parent)
    : ApplicationMenuBVK(QString(), parent)
{
    setTitle(FolderMenuController::MenuText(title));
    // Built when about to be shown, before it is laid out.
    connect(this, &QMenu::aboutToShow, this, [this] {
        EnableMenuItems();
        WillOpen();
    });
    connect(this, &QMenu::aboutToHide, this, &FolderMenuBVK::DidClose);
}

void FolderMenuBVK::EnableMenuItems()
{
    if (!Prepared) {
        FolderMenuController::Populate(this);
    }
}

void FolderMenuBVK::WillOpen()
{
    FolderMenuController::BeginFolderMenu(this);
}

void FolderMenuBVK::DidClose()
{
    FolderMenuController::EndFolderMenu(this);
    Prepared = false;
}
