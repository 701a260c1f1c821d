#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>

// A reference to one file or folder that survives restarts: a bookmark, its
// URL, shell and native paths, a location relative to the program and its
// name, kept side by side and tried in that order. A bookmark-resolved item
// holds access open while the reference lives. The reference can be written
// as a small XML text and rebuilt from it.
class FileReference {
public:
    using Ptr = std::shared_ptr<FileReference>;

    // From the XML form, or from a text taken as one location; none for "".
    static Ptr Create(const QString& text);
    // A new reference with a fresh bookmark; none for no item.
    static Ptr Create(const QFileInfo& item);

    FileReference() = default;
    FileReference(const FileReference&) = delete;
    FileReference& operator=(const FileReference&) = delete;
    virtual ~FileReference();

    // Refreshes the stored descriptions from the current item and returns the
    // XML form.
    virtual QString GetXML();
    // The item the reference resolves to (it may not exist); none when nothing
    // resolves.
    virtual QFileInfo GetFile();
    // Takes an existing item (or a first item) as the referenced item and
    // refreshes every description but the bookmark.
    virtual void UpdateFromFile(const QFileInfo& item);
    virtual QString GetFileDisplayName();
    virtual QImage GetFileIcon(qint64 size, const QImage& fallback);
    // The stored descriptions copied; nothing resolved, access closed.
    virtual Ptr DuplicateMe();
    virtual bool GetFileExists();
    virtual QString GetFileKind();
    virtual void ReleaseAccess();

    QByteArray LocateRelativeData;
    QString LocateURLPath;
    QString LocateShellPath;
    QString BackupFileName;
    QByteArray LocateBookmarkData;
    QString LocatePath;

private:
    void StartAccessing();
    void StopAccessing();

    QFileInfo mLastFile;
    bool mAccessingBookmark = false;
    std::optional<QString> mSavedBookmarkURL; // where the last bookmark resolution led
};
