#include "windows/FileIconPictures.h"

#include "files/FileItemPaths.h"
#include "foundation/DualPicture.h"
#include "foundation/PictureDrawing.h"

namespace FileIconPictures {

std::shared_ptr<DualPicture> IconRetina(const QFileInfo& file, qint64 size,
                                        const std::shared_ptr<DualPicture>& fallback)
{
    if (file.filePath().isEmpty() || !file.exists()) {
        return fallback;
    }
    QImage normal = FileItems::Icon(file, size);
    QImage retina = FileItems::Icon(file, size * 2);
    if (fallback) {
        if (normal.isNull() && !fallback->Pic.isNull()) {
            normal = PictureDrawing::Clone(fallback->Pic);
        }
        if (retina.isNull() && !fallback->Pic2x.isNull()) {
            retina = PictureDrawing::Clone(fallback->Pic2x);
        }
    }
    if (normal.isNull()) {
        return fallback;
    }
    return std::make_shared<DualPicture>(normal, retina);
}

} // namespace FileIconPictures
