#pragma once

#include "catalog/ApplicationEntry.h"

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QSet>
#include <QString>

class QFileSystemWatcher;

// What the snapshot learned about pins, exclusion records and bundle files,
// kept until a watched file or folder changes or the installed applications
// change, so that opening the menu again asks the file system nothing.
// Main thread only.
class CatalogResolutionCache final : public QObject {
public:
    static CatalogResolutionCache& Instance();

    // Forgets everything when a watched item or the installed applications
    // changed since the last call.
    void Validate();
    void Clear();

    // ResolveFile with what an earlier call with the same record learned:
    // the same result, and the same changes to the record.
    QString ResolveFile(const ApplicationEntryRef& record);
    // CanonicalFile of a bundle path.
    QString CanonicalFile(const QString& path);
    // The workspace's icon of a file.
    QIcon IconForFile(const QString& path);

private:
    CatalogResolutionCache() = default;

    struct Resolution {
        QString File;
        QString Title;
        QString BundlePath;
        QString Bookmark;
    };

    void Watch(const QString& path);

    QHash<QString, Resolution> mResolutions;
    QHash<QString, QString> mCanonical;
    QHash<QString, QIcon> mIcons;
    QFileSystemWatcher* mWatcher = nullptr;
    QSet<QString> mWatched;
    bool mChanged = false;
    quint64 mInstalledGeneration = 0;
};
