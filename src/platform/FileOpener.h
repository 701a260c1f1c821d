#pragma once

#include "platform/ServiceSlot.h"

#include <QUrl>

namespace Platform {

// Opens a file or folder with the default application the desktop sets for
// its type. Main thread only.
class FileOpener {
public:
    virtual ~FileOpener() = default;

    // Only "file:" addresses; false when there is no application for the type
    // or it could not be started.
    virtual bool OpenWithDefault(const QUrl& address) = 0;
};

inline FileOpener& Opener()
{
    return ServiceSlot<FileOpener>::Get();
}

} // namespace Platform
