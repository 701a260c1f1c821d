#include "platform/linux/GioBundleInspector.h"

#include "platform/linux/XdgApplicationIndex.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

// GLib names a struct member "signals", which Qt defines as a keyword.
#undef signals
#include <gio/gdesktopappinfo.h>

namespace Platform::Linux {

namespace {

QString TakeString(char* text)
{
    const QString result = text ? QString::fromUtf8(text) : QString();
    g_free(text);
    return result;
}

} // namespace

GioBundleInspector::GioBundleInspector()
    : mIndex(std::make_unique<XdgApplicationIndex>(&GioBundleInspector::ReadEntry))
{
}

GioBundleInspector::~GioBundleInspector() = default;

QString GioBundleInspector::ApplicationBundlePath()
{
    return QCoreApplication::applicationFilePath();
}

QString GioBundleInspector::ApplicationResourcesFolder()
{
    return QStringLiteral(":/");
}

bool GioBundleInspector::HasBundleForm(const QString& path)
{
    const QFileInfo item(path);
    return !path.isEmpty() && item.isFile() && item.fileName().endsWith(BundleSuffix(), Qt::CaseInsensitive);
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
    if (!HasBundleForm(path)) {
        return info;
    }
    return ReadEntry(path, XdgApplicationIndex::DesktopId(path));
}

BundleInfo GioBundleInspector::ReadEntry(const QString& path, const QString& identifier)
{
    BundleInfo info;
    info.Path = path;
    // GIO refuses entries that are not applications or whose TryExec names
    // no program.
    GDesktopAppInfo* entry = g_desktop_app_info_new_from_filename(QFile::encodeName(path).constData());
    if (!entry) {
        return info;
    }
    info.IsBundle = true;
    info.Identifier = identifier;
    if (const char* name = g_app_info_get_name(G_APP_INFO(entry))) {
        info.Name = QString::fromUtf8(name);
    }
    info.Executable = TakeString(g_desktop_app_info_get_string(entry, "TryExec"));
    if (info.Executable.isEmpty()) {
        if (const char* executable = g_app_info_get_executable(G_APP_INFO(entry))) {
            info.Executable = QString::fromUtf8(executable);
        }
    }
    info.IconName = TakeString(g_desktop_app_info_get_string(entry, "Icon"));
    if (const char* wmClass = g_desktop_app_info_get_startup_wm_class(entry)) {
        info.StartupWMClass = QString::fromUtf8(wmClass);
    }
    info.BackgroundOnly = g_desktop_app_info_get_nodisplay(entry) || g_desktop_app_info_get_is_hidden(entry)
                          || !g_desktop_app_info_get_show_in(entry, nullptr);
    // Desktop entries have no standard key for the application's version;
    // these are the ones packagers use. "Version" is the entry format's own.
    QString version;
    for (const char* key : {"X-AppVersion", "X-AppImage-Version", "X-GNOME-Bugzilla-Version"}) {
        version = TakeString(g_desktop_app_info_get_string(entry, key));
        if (!version.isEmpty()) {
            break;
        }
    }
    g_object_unref(entry);
    if (!version.isEmpty()) {
        info.InfoDictionary.insert(QStringLiteral("CFBundleShortVersionString"), version);
    }
    info.InfoDictionary.insert(QStringLiteral("CFBundleIdentifier"), info.Identifier);
    info.InfoDictionary.insert(QStringLiteral("CFBundleName"), info.Name);
    info.InfoDictionary.insert(QStringLiteral("CFBundlePackageType"), QStringLiteral("APPL"));
    info.InfoDictionary.insert(QStringLiteral("LSBackgroundOnly"), info.BackgroundOnly);
    return info;
}

QList<BundleInfo> GioBundleInspector::InstalledApplications()
{
    return mIndex->Applications();
}

quint64 GioBundleInspector::InstalledApplicationsGeneration()
{
    return mIndex->Generation();
}

} // namespace Platform::Linux
