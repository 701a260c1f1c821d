#pragma once

#include <QHash>
#include <QString>

// CanonicalFile for many paths at once: each folder's own links are resolved
// once, so a path whose last part is no link costs one look-up instead of one
// per part. Meant for one batch; it does not notice later changes.
class CanonicalPathCache {
public:
    // The existing item with its links resolved; empty when nothing is there.
    QString CanonicalFile(const QString& path);

private:
    QHash<QString, QString> mFolders; // folder as written -> canonical, empty when missing
    QString mLastFolder;
    QString mLastCanonical;
    bool mHasLast = false;
};
