/*
 * Chooses a generic icon from an item's name and kind, without looking at the item itself.
 * GenericIcon fills the icon caches in the shared state on demand, and AssignIcon puts the result
 * on a menu row. Shutdown empties those caches, after which they fill again.
 */
#include "foldermenu/FolderMenuState.h"

#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "platform/FileTypeIcons.h"
#include "statusmenu/MenuSymbols.h"

#include <QAction>

namespace FolderMenuController {

namespace {

// Without an icon theme the desktop has no folder or file icons: the
// program's own pictures stand in, so no row goes bare.
QIcon OrOwnPicture(const QIcon& icon, bool folder)
{
    if (!icon.isNull()) {
        return icon;
    }
    return MenuSymbols::Glyph(folder ? QStringLiteral("folder") : QStringLiteral("text-x-generic"), QString(), 16);
}

} // namespace

QIcon GenericIcon(const QString& name, bool folder)
{
    // With the preference off, a null icon is returned and AssignIcon leaves the row as it is.
    if (!CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowAppIcons)) {
        return QIcon();
    }
    FolderMenuState& state = FolderMenus();
    if (folder) {
        if (state.mFolderIcon.isNull()) {
            state.mFolderIcon = OrOwnPicture(Platform::TypeIcons().FolderIcon(), true);
        }
        return state.mFolderIcon;
    }
    if (state.mDocumentIcon.isNull()) {
        state.mDocumentIcon = OrOwnPicture(Platform::TypeIcons().DocumentIcon(), false);
    }
    // Only the part after the last dot counts: "archive.tar.GZ" gives "gz", ".profile" gives
    // "profile", and "README" has one part and gets the document icon.
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() < 2) {
        return state.mDocumentIcon;
    }
    const QString extension = parts.last().toLower();
    // A name ending in a dot has an empty extension and falls back to the document icon.
    if (extension.isEmpty() || extension.size() > 32) {
        return state.mDocumentIcon;
    }
    state.mHasTypeIcons = true;
    const auto cached = state.mTypeIcons.constFind(extension);
    if (cached != state.mTypeIcons.constEnd()) {
        return *cached;
    }
    // The cache stops growing at 64 types. Extensions already in it were answered above and keep
    // their own icon.
    if (state.mTypeIcons.size() >= 64) {
        return state.mDocumentIcon;
    }
    const QIcon icon = Platform::TypeIcons().IconForExtension(extension);
    // A missing icon is not cached, so the same extension is looked up again next time.
    if (icon.isNull()) {
        return state.mDocumentIcon;
    }
    state.mTypeIcons.insert(extension, icon);
    return icon;
}

void AssignIcon(QAction* item, const QString& name, bool folder)
{
    // An icon failure is logged and goes no further, so building the menu continues without the
    // icon.
    try {
        const QIcon icon = GenericIcon(name, folder);
        if (!icon.isNull() && item) {
            item->setIcon(icon);
        }
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel generic folder item icon: ")
                                   + QString::fromUtf8(error.what()));
    }
}

} // namespace FolderMenuController
