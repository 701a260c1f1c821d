#include "statusmenu/StatusMenuParts.h"

namespace {

// A function-local static: the status item's destructor may run after the
// application's children are gone, and still ends the folder tracking.
StatusMenuParts::Parts& Installed()
{
    static StatusMenuParts::Parts parts;
    return parts;
}

} // namespace

namespace StatusMenuParts {

void Install(Parts parts)
{
    Installed() = std::move(parts);
}

QMenu* CreateFolderMenu(const ApplicationEntryRef& entry)
{
    return Installed().CreateFolderMenu ? Installed().CreateFolderMenu(entry) : nullptr;
}

void AssignFolderIcon(QAction* item, const QString& name, bool folder)
{
    if (Installed().AssignFolderIcon) {
        Installed().AssignFolderIcon(item, name, folder);
    }
}

MenuBarImageRef DefaultImage(double size)
{
    return Installed().DefaultImage ? Installed().DefaultImage(size) : nullptr;
}

MenuBarImageRef CurrentImage(const MenuBarImageRef& fallback)
{
    return Installed().CurrentImage ? Installed().CurrentImage(fallback) : fallback;
}

bool PopupIsBlocked()
{
    return Installed().PopupIsBlocked && Installed().PopupIsBlocked();
}

} // namespace StatusMenuParts
