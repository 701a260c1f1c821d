#pragma once

#include "platform/ServiceSlot.h"

#include <QString>

namespace Platform {

// Shows an item selected in the file manager.
class FileReveal {
public:
    virtual ~FileReveal() = default;

    // False with one sentence in error when the desktop refused.
    virtual bool Reveal(const QString& path, QString& error) = 0;
};

inline FileReveal& Revealer()
{
    return ServiceSlot<FileReveal>::Get();
}

} // namespace Platform
