/*
 * Finds the picture for a process row and remembers it by key. The entry's own icon comes first,
 * then its application's, then a shared generic icon; a failure on the way is logged and a symbol
 * picture is tried last. Clear empties both the cache and the generic icon, while pictures already
 * handed out live on through their shared pointers.
 */
#include "programwindows/processes/ProcessIconCache.h"

#include "core/DebugLog.h"
#include "foundation/DualPicture.h"
#include "platform/FileTypeIcons.h"
#include "processes/ProcessEntry.h"
#include "statusmenu/MenuSymbols.h"

#include <QPainter>

const QString ProcessIconCache::kGenericKey = QStringLiteral("generic-file");

namespace {

QImage DrawnAt(const QImage& source, int side)
{
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRect(0, 0, side, side), source);
    return picture;
}

} // namespace

QIcon ProcessIconCache::ImageForEntry(const ProcessEntry& entry)
{
    if (!entry.Icon.isNull()) {
        return entry.Icon;
    }
    return entry.Application ? entry.Application->Icon : QIcon();
}

QString ProcessIconCache::IconKey(const ProcessEntry& entry)
{
    if (!entry.IsGUI) {
        return kGenericKey;
    }
    const QChar nul(0);
    // The NUL separators keep neighbouring fields from running together, so "ab" with "c" differs
    // from "a" with "bc". The last part gives an entry a new key once its icon turns up, so a
    // cached fallback does not stick.
    const QString text = entry.BundleIdentifier + nul + entry.ExecutablePath + nul + entry.Name + nul
                         + (ImageForEntry(entry).isNull() ? QStringLiteral("fallback") : QStringLiteral("native"));
    return QString::fromLatin1(text.toUtf8().toHex());
}

std::shared_ptr<DualPicture> ProcessIconCache::PictureForImage(const QIcon& image)
{
    if (image.isNull()) {
        return nullptr;
    }
    const QImage scaled = image.pixmap(QSize(32, 32), 1.0).toImage();
    if (scaled.isNull()) {
        return nullptr;
    }
    // Redrawn because a pixmap may come back smaller than asked; the results are exactly 16 and 32
    // pixels square.
    return std::make_shared<DualPicture>(DrawnAt(scaled, 16), DrawnAt(scaled, 32));
}

std::shared_ptr<DualPicture> ProcessIconCache::GenericIcon()
{
    if (!mGenericIcon) {
        QIcon generic = QIcon::fromTheme(QStringLiteral("application-x-executable"));
        if (generic.isNull()) {
            generic = Platform::TypeIcons().DocumentIcon();
        }
        // A null result is not remembered: the next call tries again.
        mGenericIcon = PictureForImage(generic);
    }
    return mGenericIcon;
}

std::shared_ptr<DualPicture> ProcessIconCache::IconForEntry(const ProcessEntry& entry)
{
    const QString key = IconKey(entry);
    const auto cached = mIconCache.constFind(key);
    if (cached != mIconCache.constEnd()) {
        return *cached;
    }
    std::shared_ptr<DualPicture> picture;
    try {
        picture = PictureForImage(ImageForEntry(entry));
        if (!picture) {
            picture = GenericIcon();
        }
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel process icon: ") + QString::fromUtf8(error.what()));
    }
    if (!picture) {
        picture = MenuSymbols::PictureAsset(QStringLiteral("text-x-generic"), 16);
    }
    // A full cache evicts nothing; further pictures are still returned but built anew each time.
    if (picture && mIconCache.size() < kMaxKeys) {
        mIconCache.insert(key, picture);
    }
    return picture;
}

void ProcessIconCache::Clear()
{
    mIconCache.clear();
    mGenericIcon.reset();
}
