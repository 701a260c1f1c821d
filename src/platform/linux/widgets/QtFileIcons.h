#pragma once

#include "platform/FileIcons.h"

namespace Platform::Linux {

// Icons from the desktop's icon theme, kinds from the shared MIME database.
class QtFileIcons final : public FileIcons {
public:
    QImage Icon(const QString& path, int size) override;
    QString Kind(const QString& path) override;
};

} // namespace Platform::Linux
