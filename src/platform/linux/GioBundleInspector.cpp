#include "platform/linux/GioBundleInspector.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

// GLib names a struct member "signals", which Qt defines as a keyword.
#undef signals
#include <gio/gdesktopappinfo.h>

namespace Platform::Linux {

QString GioBundleInspector::ApplicationBundlePath()
{
    return QCoreApplication::applicationFilePath();
}

QString GioBundleInspector::ApplicationResourcesFolder()
{
    return QStringLiteral(":/");
}

BundleInfo GioBundleInspector::Inspect(const QString& path)
{
    BundleInfo info;
    info.Path = path;
    if (path.isEmpty()) {
        return info;
    }
    const QFileInfo item(path);
    if (item.exists() && item.canonicalFilePath() == QFileInfo(ApplicationBundlePath()).canonicalFilePath()) {
        // The program runs as a tray agent without windows of its own at start.
        info.IsBundle = true;
        info.Name = QCoreApplication::applicationName();
        info.InfoDictionary.insert(QStringLiteral("CFBundleName"), info.Name);
        info.InfoDictionary.insert(QStringLiteral("NSUIElement"), true);
        return info;
    }
    if (!item.isFile() || item.suffix() != QLatin1String("desktop")) {
        return info;
    }
    GDesktopAppInfo* entry = g_desktop_app_info_new_from_filename(QFile::encodeName(path).constData());
    if (!entry) {
        return info;
    }
    info.IsBundle = true;
    info.Identifier = item.fileName();
    if (const char* name = g_app_info_get_name(G_APP_INFO(entry))) {
        info.Name = QString::fromUtf8(name);
    }
    const bool background = g_desktop_app_info_get_nodisplay(entry) || g_desktop_app_info_get_is_hidden(entry);
    g_object_unref(entry);
    info.InfoDictionary.insert(QStringLiteral("CFBundleIdentifier"), info.Identifier);
    info.InfoDictionary.insert(QStringLiteral("CFBundleName"), info.Name);
    info.InfoDictionary.insert(QStringLiteral("LSBackgroundOnly"), background);
    return info;
}

} // namespace Platform::Linux
