/*
 * Opens a character picker by going through a fixed list of desktop entry ids, asking the
 * application index for the file of each and launching the first that has one.
 */
#include "platform/linux/DesktopCharacterPalette.h"

#include "platform/linux/DesktopEntryLaunch.h"
#include "platform/linux/XdgApplicationIndex.h"

namespace Platform::Linux {

QStringList DesktopCharacterPalette::CandidateEntries()
{
    return {QStringLiteral("org.gnome.Characters.desktop"),
            QStringLiteral("gnome-characters.desktop"),
            QStringLiteral("org.kde.kcharselect.desktop"),
            QStringLiteral("kcharselect.desktop"),
            QStringLiteral("gucharmap.desktop"),
            QStringLiteral("org.gnome.Gucharmap.desktop")};
}

bool DesktopCharacterPalette::Open(QString& error)
{
    for (const QString& id : CandidateEntries()) {
        const QString path = XdgApplicationIndex::EntryPath(id);
        if (path.isEmpty()) {
            continue;
        }
        // The first entry found decides: when it does not start, the error from the launch is
        // returned and later ids are not tried.
        return DesktopEntryLaunch::Start(path, error) > 0;
    }
    error = QStringLiteral("No character picker is installed.");
    return false;
}

} // namespace Platform::Linux
