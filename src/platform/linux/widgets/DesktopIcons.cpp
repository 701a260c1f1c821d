#include "platform/linux/widgets/DesktopIcons.h"

#include "platform/BundleInspector.h"

#include <QFileIconProvider>
#include <QFileInfo>

namespace Platform::Linux {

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
    QIcon icon;
    if (Bundles().HasBundleForm(path)) {
        const QString name = Bundles().Inspect(path).IconName;
        if (name.startsWith(QLatin1Char('/'))) {
            icon = QIcon(name);
        } else if (!name.isEmpty()) {
            icon = QIcon::fromTheme(name);
        }
    }
    if (icon.isNull()) {
        icon = QFileIconProvider().icon(item);
    }
    mCache.insert(path, Cached{changed, icon});
    return icon;
}

} // namespace Platform::Linux
