#include "statusmenu/StatusMenuParts.h"

QMenu* StatusMenuParts::CreateFolderMenu(const ApplicationEntryRef& entry)
{
    Q_UNUSED(entry);
    return nullptr;
}

void StatusMenuParts::AssignFolderIcon(QAction* item, const QString& name, bool folder)
{
    Q_UNUSED(item);
    Q_UNUSED(name);
    Q_UNUSED(folder);
}

MenuBarImageRef StatusMenuParts::DefaultImage(double size)
{
    Q_UNUSED(size);
    return nullptr;
}

MenuBarImageRef StatusMenuParts::CurrentImage(const MenuBarImageRef& fallback)
{
    return fallback;
}
