#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

#include <memory>

class DualPicture;
class ProcessEntry;

// The row pictures of the Processes window, made once per icon key: the
// application's own icon for a process joined to a running application, the
// desktop's generic executable icon for every other process, and the
// "text-x-generic" symbol when even that is missing. At most kMaxKeys pictures are kept;
// beyond that pictures are made but not stored. Main thread only.
class ProcessIconCache {
public:
    static constexpr int kMaxKeys = 256;
    static const QString kGenericKey;

    // "generic-file" for a process without an application; else the
    // hexadecimal of bundle id, path and name with "native" or "fallback"
    // for whether an image is at hand, NUL-separated.
    static QString IconKey(const ProcessEntry& entry);
    // A 16-point pair with its 32-pixel twin from the image; null for none.
    static std::shared_ptr<DualPicture> PictureForImage(const QIcon& image);

    std::shared_ptr<DualPicture> IconForEntry(const ProcessEntry& entry);
    // Forgets every picture, the generic one too.
    void Clear();
    int Count() const { return static_cast<int>(mIconCache.size()); }

private:
    static QIcon ImageForEntry(const ProcessEntry& entry);
    std::shared_ptr<DualPicture> GenericIcon();

    QHash<QString, std::shared_ptr<DualPicture>> mIconCache;
    std::shared_ptr<DualPicture> mGenericIcon;
};
