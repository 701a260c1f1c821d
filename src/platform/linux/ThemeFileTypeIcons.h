#pragma once

#include "platform/FileTypeIcons.h"

namespace Platform::Linux {

// Icons from the desktop's icon theme: "folder", the theme's icon of the
// type that shared-mime-info gives the extension, else "text-x-generic".
class ThemeFileTypeIcons final : public FileTypeIcons {
public:
    QIcon FolderIcon() override;
    QIcon DocumentIcon() override;
    QIcon IconForExtension(const QString& extension) override;
};

} // namespace Platform::Linux
