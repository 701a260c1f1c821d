/*
 * Remembers a file in several forms at once, a bookmark, a URL, a shell path, a plain path and
 * relative data, so that it can be found again later. GetFile is the centre: it follows the
 * bookmark, then tries the other forms, and hands the result to UpdateFromFile, which rewrites the
 * forms from the file found. The other getters go through GetFile, so even asking for a name can
 * change the stored forms and start access. mSavedMacURL and mAccessingBookmark track the one
 * access an object may hold, ended by ReleaseAccess or the destructor.
 */
#include "files/SmartFolderItemBVK.h"

#include "core/DebugLog.h"
#include "files/FolderItemPaths.h"
#include "files/SmartFolderItemDescriptions.h"
#include "files/XMLData.h"
#include "files/XMLExtension.h"
#include "platform/FileBookmarks.h"
#include "platform/FileIcons.h"

namespace {

bool IsNil(const QFileInfo& item)
{
    return item.filePath().isEmpty();
}

// Asks the disk through the static call, because a QFileInfo may hold an older, cached answer.
bool Exists(const QFileInfo& item)
{
    return !IsNil(item) && QFileInfo::exists(item.absoluteFilePath());
}

// The next location form is tried only while nothing existing was found.
void TryPath(QFileInfo& candidate, const QString& text, std::optional<QFileInfo> (*reader)(const QString&))
{
    // A path cannot contain a NUL character, so such a text is passed over like an empty one.
    if (Exists(candidate) || text.isEmpty() || text.contains(QChar(0))) {
        return;
    }
    if (const std::optional<QFileInfo> item = reader(text)) {
        // The item is taken even when it does not exist. It then serves as the best guess so far,
        // and a later form may still replace it.
        candidate = *item;
    }
}

} // namespace

// Accepts the XML that GetXML writes, or a bare location. A text such as "/data/a.txt" yields no
// XML view and is put into each path form, so that GetFile can find out which reading fits.
SmartFolderItemBVK::Ptr SmartFolderItemBVK::Create(const QString& text)
{
    if (text.isEmpty()) {
        return nullptr;
    }
    auto reference = std::make_shared<SmartFolderItemBVK>();
    const XMLData view = XMLData::CreateFromString(text, false);
    const bool plain = !view.Exists();
    if (!plain) {
        // The two byte fields are read raw, one character per byte, and toLatin1 turns them back:
        // the byte E9 is stored as "%E9", read as U+00E9 and becomes E9 again. Decoding them as
        // text would change such bytes.
        reference->LocateRelativeData = view.GetURLDecodedString(QStringLiteral("rel_data"), {}, true).toLatin1();
        reference->LocateURLPath = view.GetURLDecodedString(QStringLiteral("url_path"), {}, false);
        reference->LocateShellPath = view.GetURLDecodedString(QStringLiteral("shell_path"), {}, false);
        reference->BackupFileName = view.GetURLDecodedString(QStringLiteral("backup_file_name"), {}, false);
        reference->LocatePath = view.GetURLDecodedString(QStringLiteral("path"), {}, false);
        reference->LocateMacBookmarkData =
            view.GetURLDecodedString(QStringLiteral("mac_bookmark_data"), {}, true).toLatin1();
    } else {
        reference->LocateRelativeData = text.toUtf8();
        reference->LocateURLPath = text;
        reference->LocateShellPath = text;
        reference->LocatePath = text;
    }
    const QFileInfo item = reference->GetFile();
    // The bare text was only a guess at each form, so it is removed after the search. For a file
    // that exists, UpdateFromFile then fills in the proper forms.
    if (plain) {
        reference->LocateRelativeData.clear();
        reference->LocateURLPath.clear();
        reference->LocateShellPath.clear();
        reference->LocatePath.clear();
        reference->LocateMacBookmarkData.clear();
    }
    reference->UpdateFromFile(item);
    return reference;
}

// Gives null for an item without a path. A bookmark that cannot be made is logged and the
// reference is still returned, resting on its path forms alone.
SmartFolderItemBVK::Ptr SmartFolderItemBVK::Create(const QFileInfo& item)
{
    if (IsNil(item)) {
        return nullptr;
    }
    auto reference = std::make_shared<SmartFolderItemBVK>();
    Platform::BookmarkError error;
    const QByteArray data = Platform::Bookmarks().Create(item.absoluteFilePath(), error);
    if (!data.isEmpty()) {
        reference->LocateMacBookmarkData = data;
    } else {
        CoreBasicUI::DebugLogBVK(QStringLiteral("A file reference could not be made: ") + error.FailureReason
                                 + QStringLiteral("; ") + error.Description);
    }
    reference->UpdateFromFile(item);
    return reference;
}

SmartFolderItemBVK::~SmartFolderItemBVK()
{
    // StopAccessing may call the bookmark service, which has to be installed at that moment; an
    // object can outlive it.
    if (Platform::ServiceSlot<Platform::FileBookmarks>::IsInstalled()) {
        StopAccessing();
    }
}

QString SmartFolderItemBVK::GetXML()
{
    XMLNode document = XMLNode::NewDocument();
    XMLNode root = document.CreateElement(QStringLiteral("root"));
    document.AppendChild(root);
    // Looks the file up again before writing, so the stored forms follow a file that has moved.
    // When nothing is found, UpdateFromFile returns early and the old forms are written.
    UpdateFromFile(GetFile());
    XMLExtension::SetString(root, QStringLiteral("rel_data"), LocateRelativeData, true);
    XMLExtension::SetString(root, QStringLiteral("url_path"), LocateURLPath, true);
    XMLExtension::SetString(root, QStringLiteral("shell_path"), LocateShellPath, true);
    XMLExtension::SetString(root, QStringLiteral("path"), LocatePath, true);
    XMLExtension::SetString(root, QStringLiteral("backup_file_name"), BackupFileName, true);
    XMLExtension::SetString(root, QStringLiteral("mac_bookmark_data"), LocateMacBookmarkData, true);
    return document.ToString();
}

// Returns an empty item when nothing fits, and possibly one that does not exist when a form could
// be read but leads nowhere. Callers that need a real file must check, as GetFileExists does.
QFileInfo SmartFolderItemBVK::GetFile()
{
    // The last file is reused while it exists, but with a bookmark only if its access is on.
    // Otherwise the bookmark is resolved again, which gives access another chance to start.
    if (Exists(mLastFile) && (LocateMacBookmarkData.isEmpty() || mAccessingBookmark)) {
        return mLastFile;
    }
    QFileInfo candidate;
    if (!LocateMacBookmarkData.isEmpty()) {
        // The stop must come before the reset, because StopAccessing needs mSavedMacURL to name
        // what it ends.
        if (mAccessingBookmark) {
            StopAccessing();
        }
        mSavedMacURL.reset();
        QString path;
        bool stale = false;
        Platform::BookmarkError error;
        if (!Platform::Bookmarks().Resolve(LocateMacBookmarkData, path, stale, error)) {
            CoreBasicUI::DebugLogBVK(QStringLiteral("A saved file reference could not be followed: ")
                                     + error.FailureReason + QStringLiteral("; ") + error.Description
                                     + QStringLiteral("; ") + QString::number(error.Code));
            // A bookmark that cannot be resolved ends the search here, without a try of the path
            // forms. The stored forms and mLastFile stay unchanged.
            return {};
        }
        if (path.isEmpty()) {
            CoreBasicUI::DebugLogBVK(
                QStringLiteral("A saved file reference could not be followed: it holds no location."));
            return {};
        }
        mSavedMacURL = path;
        if (const std::optional<QFileInfo> item = SmartFolderItemDescriptions::FromNativePath(path)) {
            candidate = *item;
        }
        // A stale bookmark still resolved, so it is replaced only when a new one could be made.
        if (stale && !IsNil(candidate)) {
            Platform::BookmarkError renewError;
            const QByteArray renewed = Platform::Bookmarks().Create(candidate.absoluteFilePath(), renewError);
            if (!renewed.isEmpty()) {
                LocateMacBookmarkData = renewed;
            }
        }
    }
    TryPath(candidate, LocateURLPath, &SmartFolderItemDescriptions::FromURLPath);
    TryPath(candidate, LocateShellPath, &SmartFolderItemDescriptions::FromShellPath);
    TryPath(candidate, LocatePath, &SmartFolderItemDescriptions::FromNativePath);
    // The relative data comes last, and its result replaces a candidate that does not exist.
    if (!Exists(candidate) && !LocateRelativeData.isEmpty()) {
        candidate = SmartFolderItemDescriptions::FromSaveInfo(LocateRelativeData);
    }
    UpdateFromFile(candidate);
    return candidate;
}

void SmartFolderItemBVK::UpdateFromFile(const QFileInfo& item)
{
    if (IsNil(item)) {
        return;
    }
    // A missing file does not overwrite a known one, so the last good forms survive while a file
    // is away. The first file is accepted even if missing, since there is nothing better to keep.
    if (!Exists(item) && !IsNil(mLastFile)) {
        return;
    }
    // The running access is ended and then started anew, so starts and stops stay paired. Without
    // a resolved bookmark location, StartAccessing does nothing.
    if (mAccessingBookmark) {
        StopAccessing();
    }
    mLastFile = QFileInfo(item.absoluteFilePath());
    StartAccessing();
    LocateRelativeData = SmartFolderItemDescriptions::SaveInfo(mLastFile);
    LocateShellPath = SmartFolderItemDescriptions::ShellPath(mLastFile);
    LocateURLPath = SmartFolderItemDescriptions::URLPath(mLastFile);
    LocatePath = FolderItemExtension::PathBVK(mLastFile, false);
    BackupFileName = mLastFile.fileName();
}

QString SmartFolderItemBVK::GetFileDisplayName()
{
    const QFileInfo item = GetFile();
    if (!IsNil(item)) {
        const QString name = item.fileName();
        // The root "/" has no file name, so its whole path is shown instead.
        return name.isEmpty() ? item.absoluteFilePath() : name;
    }
    if (!BackupFileName.isEmpty()) {
        return BackupFileName;
    }
    return QStringLiteral("unknown");
}

QImage SmartFolderItemBVK::GetFileIcon(qint64 size, const QImage& fallback)
{
    const QFileInfo item = GetFile();
    if (!Exists(item)) {
        return fallback;
    }
    const QImage icon = FolderItemExtension::IconBVK(item, size);
    return icon.isNull() ? fallback : icon;
}

// Copies the stored forms but neither the last file nor the access state. The copy resolves its
// bookmark on its first GetFile, so the two objects end only the accesses they started themselves.
SmartFolderItemBVK::Ptr SmartFolderItemBVK::DuplicateMe()
{
    auto copy = std::make_shared<SmartFolderItemBVK>();
    copy->LocateRelativeData = LocateRelativeData;
    copy->LocateMacBookmarkData = LocateMacBookmarkData;
    copy->LocateShellPath = LocateShellPath;
    copy->LocateURLPath = LocateURLPath;
    copy->LocatePath = LocatePath;
    copy->BackupFileName = BackupFileName;
    return copy;
}

bool SmartFolderItemBVK::GetFileExists()
{
    return Exists(GetFile());
}

QString SmartFolderItemBVK::GetFileKind()
{
    const QFileInfo item = GetFile();
    // Tests for a path, not for existence, so the icon service is also asked about a missing file.
    if (IsNil(item)) {
        return QStringLiteral("unknown");
    }
    const QString kind = Platform::Icons().Kind(item.absoluteFilePath());
    return kind.isEmpty() ? QStringLiteral("unknown") : kind;
}

void SmartFolderItemBVK::ReleaseAccess()
{
    StopAccessing();
}

void SmartFolderItemBVK::StartAccessing()
{
    if (!mSavedMacURL || mAccessingBookmark) {
        return;
    }
    if (Platform::Bookmarks().StartAccessing(*mSavedMacURL)) {
        mAccessingBookmark = true;
    } else {
        // A failed start leaves the flag off, so nothing is stopped later and GetFile resolves the
        // bookmark again next time.
        CoreBasicUI::DebugLogBVK(QStringLiteral("Access to a saved file reference could not be started."));
    }
}

void SmartFolderItemBVK::StopAccessing()
{
    if (!mAccessingBookmark) {
        return;
    }
    // The flag is cleared first, so a second call returns at once and one start gets one stop.
    mAccessingBookmark = false;
    if (mSavedMacURL) {
        Platform::Bookmarks().StopAccessing(*mSavedMacURL);
    }
}
