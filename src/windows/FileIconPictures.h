#pragma once

#include <QFileInfo>

#include <memory>

class DualPicture;

namespace FileIconPictures {

// The file's desktop icon at size points as a picture pair (size and twice
// size pixels). A missing file gives the fallback itself; an image the desktop
// cannot give is copied from the fallback; with no normal image at all the
// fallback is returned (null when none was given).
std::shared_ptr<DualPicture> IconRetina(const QFileInfo& file, qint64 size,
                                        const std::shared_ptr<DualPicture>& fallback = nullptr);

} // namespace FileIconPictures
