#include "platform/linux/widgets/DesktopIcons.h"

#include "platform/BundleInspector.h"
#include "platform/SmallFile.h"
#include "platform/linux/widgets/DeferredIconEngine.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QPixmap>

namespace Platform::Linux {

namespace {

constexpr qint64 kEntryIconMaxBytes = 4 * 1024 * 1024;

// An entry may name any file as its icon: it is read only when it is a
// regular file, so a pipe or a device in its place cannot stall the menu.
QIcon IconFromImageFile(const QString& path)
{
    const SmallFile file = ReadSmallFile(path, kEntryIconMaxBytes);
    QPixmap pixmap;
    if (file.Result != SmallFile::Outcome::Read || !pixmap.loadFromData(file.Bytes)) {
        return QIcon();
    }
    return QIcon(pixmap);
}

// The entry's icon, else the file's: never null for a file that exists when
// drawn, since the file icon falls back to the style's.
QIcon DesktopIconOf(const QString& path)
{
    QIcon icon;
    if (Bundles().HasBundleForm(path)) {
        const QString name = Bundles().Inspect(path).IconName;
        if (name.startsWith(QLatin1Char('/'))) {
            icon = IconFromImageFile(name);
        } else if (!name.isEmpty()) {
            icon = QIcon::fromTheme(name);
        }
    }
    if (icon.isNull()) {
        icon = QFileIconProvider().icon(QFileInfo(path));
    }
    return icon;
}

} // namespace

QIcon DesktopIcons::IconForFile(const QString& path)
{
    const QFileInfo item(path);
    if (path.isEmpty() || !item.exists()) {
        return QIcon();
    }
    const QDateTime changed = item.lastModified();
    const auto found = mCache.constFind(path);
    if (found != mCache.constEnd() && found->Changed == changed) {
        return found->Icon;
    }
    // Read and drawn when first shown: a menu of many pins shows few.
    const QIcon icon(new DeferredIconEngine([path] { return DesktopIconOf(path); }));
    mCache.insert(path, Cached{changed, icon});
    return icon;
}

} // namespace Platform::Linux
