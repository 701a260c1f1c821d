#include "files/FileReference.h"

#include "core/DebugLog.h"
#include "files/FileItemPaths.h"
#include "files/FileLocationTexts.h"
#include "files/XMLData.h"
#include "files/XMLExtension.h"
#include "platform/FileBookmarks.h"
#include "platform/FileIcons.h"

namespace {

bool IsNil(const QFileInfo& item)
{
    return item.filePath().isEmpty();
}

bool Exists(const QFileInfo& item)
{
    return !IsNil(item) && QFileInfo::exists(item.absoluteFilePath());
}

// The next location form is tried only while nothing existing was found.
void TryPath(QFileInfo& candidate, const QString& text, std::optional<QFileInfo> (*reader)(const QString&))
{
    if (Exists(candidate) || text.isEmpty() || text.contains(QChar(0))) {
        return;
    }
    if (const std::optional<QFileInfo> item = reader(text)) {
        candidate = *item;
    }
}

} // namespace

FileReference::Ptr FileReference::Create(const QString& text)
{
    if (text.isEmpty()) {
        return nullptr;
    }
    auto reference = std::make_shared<FileReference>();
    const XMLData view = XMLData::CreateFromString(text);
    const bool plain = !view.Exists();
    if (!plain) {
        reference->LocateRelativeData = view.GetURLDecodedString(QStringLiteral("rel_data"), {}, true).toLatin1();
        reference->LocateURLPath = view.GetURLDecodedString(QStringLiteral("url_path"), {}, false);
        reference->LocateShellPath = view.GetURLDecodedString(QStringLiteral("shell_path"), {}, false);
        reference->BackupFileName = view.GetURLDecodedString(QStringLiteral("backup_file_name"), {}, false);
        reference->LocatePath = view.GetURLDecodedString(QStringLiteral("path"), {}, false);
        reference->LocateBookmarkData =
            view.GetURLDecodedString(QStringLiteral("mac_bookmark_data"), {}, true).toLatin1();
    } else {
        reference->LocateRelativeData = text.toUtf8();
        reference->LocateURLPath = text;
        reference->LocateShellPath = text;
        reference->LocatePath = text;
    }
    const QFileInfo item = reference->GetFile();
    if (plain) {
        reference->LocateRelativeData.clear();
        reference->LocateURLPath.clear();
        reference->LocateShellPath.clear();
        reference->LocatePath.clear();
        reference->LocateBookmarkData.clear();
    }
    reference->UpdateFromFile(item);
    return reference;
}

FileReference::Ptr FileReference::Create(const QFileInfo& item)
{
    if (IsNil(item)) {
        return nullptr;
    }
    auto reference = std::make_shared<FileReference>();
    Platform::BookmarkError error;
    const QByteArray data = Platform::Bookmarks().Create(item.absoluteFilePath(), error);
    if (!data.isEmpty()) {
        reference->LocateBookmarkData = data;
    } else {
        DebugLogging::LogDebugLine(QStringLiteral("A file reference could not be made: ") + error.FailureReason
                                   + QStringLiteral("; ") + error.Description);
    }
    reference->UpdateFromFile(item);
    return reference;
}

FileReference::~FileReference()
{
    if (Platform::ServiceSlot<Platform::FileBookmarks>::IsInstalled()) {
        StopAccessing();
    }
}

QString FileReference::GetXML()
{
    XMLNode document = XMLNode::NewDocument();
    XMLNode root = document.CreateElement(QStringLiteral("root"));
    document.AppendChild(root);
    UpdateFromFile(GetFile());
    XMLExtension::SetString(root, QStringLiteral("rel_data"), LocateRelativeData, true);
    XMLExtension::SetString(root, QStringLiteral("url_path"), LocateURLPath, true);
    XMLExtension::SetString(root, QStringLiteral("shell_path"), LocateShellPath, true);
    XMLExtension::SetString(root, QStringLiteral("path"), LocatePath, true);
    XMLExtension::SetString(root, QStringLiteral("backup_file_name"), BackupFileName, true);
    XMLExtension::SetString(root, QStringLiteral("mac_bookmark_data"), LocateBookmarkData, true);
    return document.ToString();
}

QFileInfo FileReference::GetFile()
{
    if (Exists(mLastFile) && (LocateBookmarkData.isEmpty() || mAccessingBookmark)) {
        return mLastFile;
    }
    QFileInfo candidate;
    if (!LocateBookmarkData.isEmpty()) {
        if (mAccessingBookmark) {
            StopAccessing();
        }
        mSavedBookmarkURL.reset();
        QString path;
        bool stale = false;
        Platform::BookmarkError error;
        if (!Platform::Bookmarks().Resolve(LocateBookmarkData, path, stale, error)) {
            DebugLogging::LogDebugLine(QStringLiteral("A saved file reference could not be followed: ")
                                       + error.FailureReason + QStringLiteral("; ") + error.Description
                                       + QStringLiteral("; ") + QString::number(error.Code));
            return {};
        }
        if (path.isEmpty()) {
            DebugLogging::LogDebugLine(
                QStringLiteral("A saved file reference could not be followed: it holds no location."));
            return {};
        }
        mSavedBookmarkURL = path;
        if (const std::optional<QFileInfo> item = FileLocationTexts::FromNativePath(path)) {
            candidate = *item;
        }
        if (stale && !IsNil(candidate)) {
            Platform::BookmarkError renewError;
            const QByteArray renewed = Platform::Bookmarks().Create(candidate.absoluteFilePath(), renewError);
            if (!renewed.isEmpty()) {
                LocateBookmarkData = renewed;
            }
        }
    }
    TryPath(candidate, LocateURLPath, &FileLocationTexts::FromURLPath);
    TryPath(candidate, LocateShellPath, &FileLocationTexts::FromShellPath);
    TryPath(candidate, LocatePath, &FileLocationTexts::FromNativePath);
    if (!Exists(candidate) && !LocateRelativeData.isEmpty()) {
        candidate = FileLocationTexts::FromSaveInfo(LocateRelativeData);
    }
    UpdateFromFile(candidate);
    return candidate;
}

void FileReference::UpdateFromFile(const QFileInfo& item)
{
    if (IsNil(item)) {
        return;
    }
    if (!Exists(item) && !IsNil(mLastFile)) {
        return;
    }
    if (mAccessingBookmark) {
        StopAccessing();
    }
    mLastFile = QFileInfo(item.absoluteFilePath());
    StartAccessing();
    LocateRelativeData = FileLocationTexts::SaveInfo(mLastFile);
    LocateShellPath = FileLocationTexts::ShellPath(mLastFile);
    LocateURLPath = FileLocationTexts::URLPath(mLastFile);
    LocatePath = FileItems::ItemPath(mLastFile, false);
    BackupFileName = mLastFile.fileName();
}

QString FileReference::GetFileDisplayName()
{
    const QFileInfo item = GetFile();
    if (!IsNil(item)) {
        const QString name = item.fileName();
        return name.isEmpty() ? item.absoluteFilePath() : name;
    }
    if (!BackupFileName.isEmpty()) {
        return BackupFileName;
    }
    return QStringLiteral("unknown");
}

QImage FileReference::GetFileIcon(qint64 size, const QImage& fallback)
{
    const QFileInfo item = GetFile();
    if (!Exists(item)) {
        return fallback;
    }
    const QImage icon = FileItems::Icon(item, size);
    return icon.isNull() ? fallback : icon;
}

FileReference::Ptr FileReference::DuplicateMe()
{
    auto copy = std::make_shared<FileReference>();
    copy->LocateRelativeData = LocateRelativeData;
    copy->LocateBookmarkData = LocateBookmarkData;
    copy->LocateShellPath = LocateShellPath;
    copy->LocateURLPath = LocateURLPath;
    copy->LocatePath = LocatePath;
    copy->BackupFileName = BackupFileName;
    return copy;
}

bool FileReference::GetFileExists()
{
    return Exists(GetFile());
}

QString FileReference::GetFileKind()
{
    const QFileInfo item = GetFile();
    if (IsNil(item)) {
        return QStringLiteral("unknown");
    }
    const QString kind = Platform::Icons().Kind(item.absoluteFilePath());
    return kind.isEmpty() ? QStringLiteral("unknown") : kind;
}

void FileReference::ReleaseAccess()
{
    StopAccessing();
}

void FileReference::StartAccessing()
{
    if (!mSavedBookmarkURL || mAccessingBookmark) {
        return;
    }
    if (Platform::Bookmarks().StartAccessing(*mSavedBookmarkURL)) {
        mAccessingBookmark = true;
    } else {
        DebugLogging::LogDebugLine(QStringLiteral("Access to a saved file reference could not be started."));
    }
}

void FileReference::StopAccessing()
{
    if (!mAccessingBookmark) {
        return;
    }
    mAccessingBookmark = false;
    if (mSavedBookmarkURL) {
        Platform::Bookmarks().StopAccessing(*mSavedBookmarkURL);
    }
}
