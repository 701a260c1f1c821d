#include "windows/CoreBasicUIIcons.h"

#include "files/FolderItemPaths.h"
#include "foundation/DualPicture.h"
#include "foundation/ExtensionGraphics.h"

namespace CoreBasicUI {

std::shared_ptr<DualPicture> IconRetina(const QFileInfo& file, qint64 size,
                                        const std::shared_ptr<DualPicture>& fallback)
{
    if (file.filePath().isEmpty() || !file.exists()) {
        return fallback;
    }
    QImage normal = FolderItemExtension::Icon(file, size);
    QImage retina = FolderItemExtension::Icon(file, size * 2);
    if (fallback) {
        if (normal.isNull() && !fallback->Pic.isNull()) {
            normal = ExtensionGraphics::Clone(fallback->Pic);
        }
        if (retina.isNull() && !fallback->Pic2x.isNull()) {
            retina = ExtensionGraphics::Clone(fallback->Pic2x);
        }
    }
    if (normal.isNull()) {
        return fallback;
    }
    return std::make_shared<DualPicture>(normal, retina);
}

} // namespace CoreBasicUI
