/*
 * Turns Qt's show and hide signals into the folder menu's life cycle: aboutToShow fills the menu
 * and then begins it, aboutToHide ends it and clears Prepared, so that the next showing builds the
 * contents again.
 */
#include "foldermenu/FolderMenu.h"

#include "foldermenu/FolderMenuController.h"

FolderMenu::FolderMenu(const QString& title, QWidget* parent)
    : TrayMenu(QString(), parent)
{
    setTitle(FolderMenuController::MenuText(title));
    // Built when about to be shown, before it is laid out.
    connect(this, &QMenu::aboutToShow, this, [this] {
        EnableMenuItems();
        WillOpen();
    });
    connect(this, &QMenu::aboutToHide, this, &FolderMenu::DidClose);
}

void FolderMenu::EnableMenuItems()
{
    if (!Prepared) {
        FolderMenuController::Populate(this);
    }
}

void FolderMenu::WillOpen()
{
    FolderMenuController::BeginFolderMenu(this);
}

void FolderMenu::DidClose()
{
    FolderMenuController::EndFolderMenu(this);
    Prepared = false;
}
