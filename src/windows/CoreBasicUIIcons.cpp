#include "windows/CoreBasicUIIcons.h"

#include "files/FolderItemPaths.h"
#include "foundation/ExtensionGraphics.h"
#include "foundation/PictureBVK.h"

namespace CoreBasicUI {

std::shared_ptr<PictureBVK> IconRetinaBVK(const QFileInfo& file, qint64 size,
                                          const std::shared_ptr<PictureBVK>& fallback)
{
    if (file.filePath().isEmpty() || !file.exists()) {
        return fallback;
    }
    QImage normal = FolderItemExtension::IconBVK(file, size);
    QImage retina = FolderItemExtension::IconBVK(file, size * 2);
    if (fallback) {
        if (normal.isNull() && !fallback->Pic.isNull()) {
            normal = ExtensionGraphics::CloneBVK(fallback->Pic);
        }
        if (retina.isNull() && !fallback->Pic2x.isNull()) {
            retina = ExtensionGraphics::CloneBVK(fallback->Pic2x);
        }
    }
    if (normal.isNull()) {
        return fallback;
    }
    return std::make_shared<PictureBVK>(normal, retina);
}

} // namespace CoreBasicUI
