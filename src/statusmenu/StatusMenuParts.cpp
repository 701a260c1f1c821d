/*
 * Answers for a menu without extra parts: the pointers it makes are null, items keep their icons,
 * and the tray image is the caller's fallback.
 */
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

TrayIconImageRef StatusMenuParts::DefaultImage(double size)
{
    Q_UNUSED(size);
    return nullptr;
}

TrayIconImageRef StatusMenuParts::CurrentImage(const TrayIconImageRef& fallback)
{
    return fallback;
}
