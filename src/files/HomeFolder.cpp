/*
 * Finds the user's home folder, keeps it, and opens access to it through a bookmark.
 * EnsureHomeFolderScope tries the kept folder first, then the stored bookmark, and in a sandbox at
 * last a panel; UserHomeActual supplies the first guess. Three file-level values carry the state
 * between calls: the kept folder, the path last opened and whether that access is on. StartAccess
 * ends the running access before it begins another, so one access at most is tracked.
 */
#include "files/HomeFolder.h"

#include "core/CorePreferences.h"
#include "core/UserMessage.h"
#include "files/FileItemNames.h"
#include "foundation/SystemQueries.h"
#include "platform/FileBookmarks.h"
#include "platform/FileDialogs.h"
#include "platform/SystemFacts.h"

#include <QDir>

#include <algorithm>

namespace {

// An empty path means that no home is decided yet; UserHomeActual and EnsureHomeFolderScope then
// look for one.
QFileInfo gHomeStatic;
QString gHomeURL;
// True from a StartAccessing that succeeded until EndHomeFolderAccess, so each start is matched by
// one stop.
bool gHomeWasAccessed = false;

bool IsUsable(const QFileInfo& kept, bool sandboxed)
{
    if (kept.filePath().isEmpty()) {
        return false;
    }
    // A fresh look at the disk, not what the kept item saw earlier.
    const QFileInfo home(kept.filePath());
    if (!home.exists() || !home.isDir()) {
        return false;
    }
    if (!sandboxed) {
        return true;
    }
    // A sandbox without access to the home still shows the folder, holding
    // only the sandbox's own ".var"; a home it may reach shows more.
    if (!home.isReadable()) {
        return false;
    }
    // Hidden entries must be listed too, or a home with nothing but dot folders would look empty.
    // The list [".var"] gives false, [".var", "Documents"] gives true, and an empty list gives
    // false.
    const QStringList entries = QDir(home.filePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    return std::any_of(entries.begin(), entries.end(),
                       [](const QString& name) { return name != QLatin1String(".var"); });
}

// The folder that holds a sandbox home "<home>/.var/app/<app id>"; empty for
// any other path.
QString HomeAboveSandbox(const QString& sandboxHome)
{
    // Each path() below climbs one level, so a trailing slash has to go first.
    // "/home/user/.var/app/org.example.App/" gives app "/home/user/.var/app", var
    // "/home/user/.var" and the result "/home/user".
    const QString clean = QDir::cleanPath(sandboxHome);
    const QString app = QFileInfo(clean).path();
    const QString var = QFileInfo(app).path();
    if (sandboxHome.isEmpty() || QFileInfo(app).fileName() != QLatin1String("app")
        || QFileInfo(var).fileName() != QLatin1String(".var")) {
        return QString();
    }
    return QFileInfo(var).path();
}

bool HasError(const Platform::BookmarkError& error)
{
    return error.Code != 0 || !error.FailureReason.isEmpty() || !error.Description.isEmpty();
}

// The old access must end before gHomeURL changes, because EndHomeFolderAccess stops the path that
// gHomeURL names. When the start fails, the path is kept with the flag off.
void StartAccess(const QString& path)
{
    HomeFolder::EndHomeFolderAccess();
    gHomeURL = path;
    gHomeWasAccessed = Platform::Bookmarks().StartAccessing(path);
}

// The stored bookmark: true when it leads to a usable home. A bookmark that
// does not resolve, or leads to an unusable folder, is removed.
bool TryStoredBookmark(const QByteArray& bookmark, bool sandboxed)
{
    HomeFolder::EndHomeFolderAccess();
    QString path;
    bool stale = false;
    Platform::BookmarkError error;
    if (!Platform::Bookmarks().Resolve(bookmark, path, stale, error) || HasError(error) || path.isEmpty()) {
        // Storing empty bytes is the removal: EnsureHomeFolderScope takes an empty value as no
        // bookmark.
        CorePreferences::SetPrefsBinaryValue(PreferenceKeys::GlobalHomeBookmark, QByteArray());
        return false;
    }
    // Access starts before the folder is looked at, since the checks below may depend on it.
    StartAccess(path);
    gHomeStatic = QFileInfo(path);
    if (stale && gHomeStatic.exists()) {
        Platform::BookmarkError refreshError;
        const QByteArray fresh = Platform::Bookmarks().Create(gHomeStatic.filePath(), refreshError);
        // A refresh that fails keeps the old bookmark.
        if (!HasError(refreshError) && !fresh.isEmpty()) {
            CorePreferences::SetPrefsBinaryValue(PreferenceKeys::GlobalHomeBookmark, fresh);
        }
    }
    if (IsUsable(gHomeStatic, sandboxed)) {
        return true;
    }
    CorePreferences::SetPrefsBinaryValue(PreferenceKeys::GlobalHomeBookmark, QByteArray());
    return false;
}

// Ignores letter case, trailing slashes and dot parts, so "/Home/User/" equals "/home/user".
bool SamePath(const QString& a, const QString& b)
{
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

} // namespace

namespace HomeFolder {

// A kept folder is returned without a new look at the disk. An empty result is not remembered as
// an answer, so the next call asks the system again.
QFileInfo UserHomeActual()
{
    if (!gHomeStatic.filePath().isEmpty()) {
        return gHomeStatic;
    }
    Platform::SystemFacts& facts = Platform::Facts();
    const QString processHome = facts.HomeFolder();
    if (!SystemQueries::IsSandboxed()) {
        gHomeStatic = processHome.isEmpty() ? QFileInfo() : QFileInfo(processHome);
        return gHomeStatic;
    }
    // The sandbox's own home is ~/.var/app/<app id>: the real home holds it.
    const QString above = HomeAboveSandbox(facts.SandboxHome());
    // When the sandbox path has another shape, the process's own home stands in.
    const QString home = above.isEmpty() ? processHome : above;
    gHomeStatic = home.isEmpty() ? QFileInfo() : QFileInfo(home);
    return gHomeStatic;
}

bool EnsureHomeFolderScope(QWidget*, bool ask)
{
    const bool sandboxed = SystemQueries::IsSandboxed();
    if (gHomeStatic.filePath().isEmpty()) {
        gHomeStatic = UserHomeActual();
    }
    if (IsUsable(gHomeStatic, sandboxed)) {
        return true;
    }

    const QByteArray bookmark = CorePreferences::GetPrefsBinaryValue(PreferenceKeys::GlobalHomeBookmark);
    if (!bookmark.isEmpty() && TryStoredBookmark(bookmark, sandboxed)) {
        return true;
    }

    // Outside a sandbox no grant is needed, so the system's answer replaces whatever the failed
    // bookmark left in gHomeStatic, and no panel opens.
    if (!sandboxed) {
        gHomeStatic = QFileInfo(Platform::Facts().HomeFolder());
        return gHomeStatic.exists() && gHomeStatic.isDir();
    }
    if (!ask) {
        return false;
    }

    Platform::OpenPanelRequest request;
    request.Title = QStringLiteral("Allow Access to Your Home Folder");
    request.Message = QStringLiteral("Select your home folder to allow scanning and cleaning.");
    request.ButtonCaption = QStringLiteral("Grant Access");
    request.StartFolder = Platform::Facts().HomeFolder();
    request.ChooseFiles = false;
    request.ChooseFolders = true;
    const QStringList chosen = Platform::Dialogs().RunOpenPanel(request);
    // No choice leaves the kept folder and the stored bookmark as they are.
    if (chosen.isEmpty() || chosen.first().isEmpty()) {
        return false;
    }
    const QString folder = chosen.first();

    const QFileInfo realHome = UserHomeActual();
    // The comparison is skipped when no home is known; then the chosen folder is taken as it is.
    if (!realHome.filePath().isEmpty() && !SamePath(folder, realHome.filePath())) {
        UserMessage::Show(QStringLiteral("Please select your home folder."));
        return false;
    }

    Platform::BookmarkError error;
    const QByteArray fresh = Platform::Bookmarks().Create(folder, error);
    // The bookmark is made before anything is stored or kept, so a failure here changes no state.
    if (HasError(error) || fresh.isEmpty()) {
        UserMessage::Show(QStringLiteral("Failed to keep access to your home folder."));
        return false;
    }
    CorePreferences::SetPrefsBinaryValue(PreferenceKeys::GlobalHomeBookmark, fresh);

    gHomeStatic = QFileInfo(folder);
    StartAccess(folder);
    // StartAccess reports nothing back, so this fresh check decides whether the grant really
    // opened the folder.
    return IsUsable(gHomeStatic, true);
}

QFileInfo xHomeStatic()
{
    return gHomeStatic;
}

QString xHomeURL()
{
    return gHomeURL;
}

bool xHomeWasAccessed()
{
    return gHomeWasAccessed;
}

// Calling it twice is harmless: the first call clears the flag, and the second then stops nothing.
void EndHomeFolderAccess()
{
    if (gHomeWasAccessed && !gHomeURL.isEmpty()) {
        Platform::Bookmarks().StopAccessing(gHomeURL);
    }
    gHomeWasAccessed = false;
}

// The access must end while gHomeURL still names it. The stored bookmark is not touched, so
// EnsureHomeFolderScope can still use it later.
void ClearHomeFolderCache()
{
    EndHomeFolderAccess();
    gHomeStatic = QFileInfo();
    gHomeURL.clear();
}

} // namespace HomeFolder
