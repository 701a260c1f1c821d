/*
 * Draws a file's icon into an image at most size pixels a side and names its kind, giving an empty
 * result on failure.
 */
#include "platform/linux/widgets/QtFileIcons.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

namespace Platform::Linux {

QImage QtFileIcons::Icon(const QString& path, int size)
{
    if (size <= 0) {
        return {};
    }
    const QFileIconProvider provider;
    const QIcon icon = provider.icon(QFileInfo(path));
    if (icon.isNull()) {
        return {};
    }
    const QPixmap pixmap = icon.pixmap(QSize(size, size));
    if (pixmap.isNull()) {
        return {};
    }
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A high-density screen can yield 64x64 pixels for a size of 32; a 32x16 icon asked at 64
    // becomes 64x32, not square.
    if (image.size() != QSize(size, size)) {
        image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    image.setDevicePixelRatio(1.0);
    return image;
}

QString QtFileIcons::Kind(const QString& path)
{
    const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(path);
    return type.isValid() ? type.comment() : QString();
}

} // namespace Platform::Linux
