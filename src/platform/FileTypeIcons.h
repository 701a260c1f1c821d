#pragma once

#include "platform/ServiceSlot.h"

#include <QIcon>
#include <QString>

namespace Platform {

// Generic icons the desktop shows for folders and file types, chosen without
// reading any file. Main thread only. A null icon when the desktop has none.
class FileTypeIcons {
public:
    virtual ~FileTypeIcons() = default;

    virtual QIcon FolderIcon() = 0;
    // The icon of a file of unknown type.
    virtual QIcon DocumentIcon() = 0;
    // The icon of the type a file-name extension (lower case, no dot) names.
    virtual QIcon IconForExtension(const QString& extension) = 0;
};

inline FileTypeIcons& TypeIcons()
{
    return ServiceSlot<FileTypeIcons>::Get();
}

} // namespace Platform
