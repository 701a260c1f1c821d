#pragma once

#include "platform/ServiceSlot.h"

#include <QImage>
#include <QString>

namespace Platform {

// The desktop's icon and kind text of a file or folder.
class FileIcons {
public:
    virtual ~FileIcons() = default;

    // The item's icon drawn at size x size pixels; a null image when the
    // desktop has none.
    virtual QImage Icon(const QString& path, int size) = 0;

    // The kind the file manager shows for the item ("Folder", "Plain text
    // document"); empty when unknown.
    virtual QString Kind(const QString& path) = 0;
};

inline FileIcons& Icons()
{
    return ServiceSlot<FileIcons>::Get();
}

} // namespace Platform
