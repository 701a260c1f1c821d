#include "files/GlobalMethodsHome.h"

#include "core/CorePreferences.h"
#include "core/UserMessage.h"
#include "files/FolderItemNames.h"
#include "foundation/GlobalMethodsQueries.h"
#include "platform/FileBookmarks.h"
#include "platform/FileDialogs.h"
#include "platform/SystemFacts.h"

#include <QDir>

namespace {

// How many folders, from the container upwards, may be the real home.
constexpr int kHomeSearchDepth = 11;

QFileInfo gHomeStatic;
QString gHomeURL;
bool gHomeWasAccessed = false;

bool IsReadableFolder(const QFileInfo& item)
{
    return item.exists() && item.isDir() && item.isReadable();
}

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
    return home.isReadable() && IsReadableFolder(QFileInfo(QDir(home.filePath()), QStringLiteral("Library")));
}

bool HasError(const Platform::BookmarkError& error)
{
    return error.Code != 0 || !error.FailureReason.isEmpty() || !error.Description.isEmpty();
}

void StartAccess(const QString& path)
{
    GlobalMethods::EndHomeFolderAccess();
    gHomeURL = path;
    gHomeWasAccessed = Platform::Bookmarks().StartAccessing(path);
}

// The stored bookmark: true when it leads to a usable home. A bookmark that
// does not resolve, or leads to an unusable folder, is removed.
bool TryStoredBookmark(const QByteArray& bookmark, bool sandboxed)
{
    GlobalMethods::EndHomeFolderAccess();
    QString path;
    bool stale = false;
    Platform::BookmarkError error;
    if (!Platform::Bookmarks().Resolve(bookmark, path, stale, error) || HasError(error) || path.isEmpty()) {
        CorePreferences::SetPrefsBinaryValue(PreferenceKeys::GlobalHomeBookmark, QByteArray());
        return false;
    }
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

bool SamePath(const QString& a, const QString& b)
{
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

} // namespace

namespace GlobalMethods {

QFileInfo UserHomeActual()
{
    if (!gHomeStatic.filePath().isEmpty()) {
        return gHomeStatic;
    }
    Platform::SystemFacts& facts = Platform::Facts();
    const QString processHome = facts.HomeFolder();
    if (!IsSandboxed()) {
        gHomeStatic = processHome.isEmpty() ? QFileInfo() : QFileInfo(processHome);
        return gHomeStatic;
    }
    // The process's home is the container; the real home holds Library/Containers.
    QDir folder(processHome);
    for (int examined = 0; examined < kHomeSearchDepth && !processHome.isEmpty(); ++examined) {
        const QFileInfo library(folder, QStringLiteral("Library"));
        const QFileInfo containers(QDir(library.filePath()), QStringLiteral("Containers"));
        if (library.exists() && library.isDir() && containers.exists() && containers.isDir()) {
            gHomeStatic = QFileInfo(folder.path());
            return gHomeStatic;
        }
        if (folder.isRoot() || !folder.cdUp()) {
            break;
        }
    }
    // "Users" / the short name on the start-up volume, when "Users" exists.
    gHomeStatic = FolderItemExtension::GetSubFolderItem(QFileInfo(facts.StartupVolume()),
                                                        {QStringLiteral("Users"), facts.ShortUserName()});
    return gHomeStatic;
}

bool EnsureHomeFolderScope(QWidget*, bool ask)
{
    const bool sandboxed = IsSandboxed();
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
    if (chosen.isEmpty() || chosen.first().isEmpty()) {
        return false;
    }
    const QString folder = chosen.first();

    const QFileInfo realHome = UserHomeActual();
    if (!realHome.filePath().isEmpty() && !SamePath(folder, realHome.filePath())) {
        UserMessage::Show(QStringLiteral("Please select your home folder."));
        return false;
    }

    Platform::BookmarkError error;
    const QByteArray fresh = Platform::Bookmarks().Create(folder, error);
    if (HasError(error) || fresh.isEmpty()) {
        UserMessage::Show(QStringLiteral("Failed to keep access to your home folder."));
        return false;
    }
    CorePreferences::SetPrefsBinaryValue(PreferenceKeys::GlobalHomeBookmark, fresh);

    gHomeStatic = QFileInfo(folder);
    StartAccess(folder);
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

void EndHomeFolderAccess()
{
    if (gHomeWasAccessed && !gHomeURL.isEmpty()) {
        Platform::Bookmarks().StopAccessing(gHomeURL);
    }
    gHomeWasAccessed = false;
}

void ClearHomeFolderCache()
{
    EndHomeFolderAccess();
    gHomeStatic = QFileInfo();
    gHomeURL.clear();
}

} // namespace GlobalMethods
