/*
 * Answers icon and kind queries from the real file system, painting folders blue and other items
 * gray.
 */
#include "platform/sim/SimFileIcons.h"

#include <QFileInfo>

namespace Platform::Sim {

QImage SimFileIcons::Icon(const QString& path, int size)
{
    mIconRequests.append(path);
    // The path is already logged here, so refused requests count too; a null image means no icon.
    if (!mHasIcons || size <= 0 || !QFileInfo::exists(path)) {
        return {};
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QFileInfo(path).isDir() ? Qt::blue : Qt::gray);
    return image;
}

QString SimFileIcons::Kind(const QString& path)
{
    const QFileInfo item(path);
    if (!item.exists()) {
        return {};
    }
    return item.isDir() ? QStringLiteral("Folder") : QStringLiteral("Document");
}

} // namespace Platform::Sim
