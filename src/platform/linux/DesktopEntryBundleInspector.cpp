#include "platform/linux/DesktopEntryBundleInspector.h"

#include "platform/linux/DesktopEntryFile.h"
#include "platform/linux/ProgramLookup.h"
#include "platform/linux/StatPathFacts.h"
#include "platform/linux/XdgApplicationIndex.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace Platform::Linux {

DesktopEntryBundleInspector::DesktopEntryBundleInspector()
    : mIndex(std::make_unique<XdgApplicationIndex>(&DesktopEntryBundleInspector::ReadEntry))
{
}

DesktopEntryBundleInspector::~DesktopEntryBundleInspector() = default;

QString DesktopEntryBundleInspector::ApplicationBundlePath()
{
    return QCoreApplication::applicationFilePath();
}

QString DesktopEntryBundleInspector::ApplicationResourcesFolder()
{
    return QStringLiteral(":/");
}

bool DesktopEntryBundleInspector::HasBundleForm(const QString& path)
{
    // The name first: most paths asked about are no entries and need no look.
    // The suffix holds no slash, so a path that ends with it is a name that does.
    return !path.isEmpty() && path.endsWith(BundleSuffix(), Qt::CaseInsensitive) && StatPathFacts(path).IsFile;
}

BundleInfo DesktopEntryBundleInspector::Inspect(const QString& path)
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
        info.IsAgent = true;
        return info;
    }
    if (!HasBundleForm(path)) {
        return info;
    }
    ProgramLookup programs;
    return ReadEntry(path, XdgApplicationIndex::DesktopId(path), programs);
}

BundleInfo DesktopEntryBundleInspector::ReadEntry(const QString& path, const QString& identifier,
                                                  ProgramLookup& programs, bool* programMissing)
{
    BundleInfo info;
    info.Path = path;
    const DesktopEntryFile entry = DesktopEntryFile::Read(path, programs);
    if (programMissing) {
        *programMissing = entry.Result() == DesktopEntryFile::State::ProgramMissing;
    }
    if (entry.Result() != DesktopEntryFile::State::Application) {
        return info;
    }
    info.IsBundle = true;
    info.Identifier = identifier;
    info.Name = entry.LocalizedText("Name");
    info.Executable = entry.Program();
    info.IconName = entry.Text("Icon");
    info.StartupWMClass = entry.Text("StartupWMClass");
    info.Categories = entry.Text("Categories").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    info.NoDisplay = entry.Flag("NoDisplay");
    info.Hidden = entry.Flag("Hidden");
    info.BackgroundOnly = info.NoDisplay || info.Hidden || !entry.ShownInCurrentDesktop();
    // Desktop entries have no standard key for the application's version;
    // these are the ones packagers use. "Version" is the entry format's own.
    for (const char* key : {"X-AppVersion", "X-AppImage-Version", "X-GNOME-Bugzilla-Version"}) {
        const QString version = entry.Text(key);
        if (!version.isEmpty()) {
            info.Version = version;
            break;
        }
    }
    return info;
}

QList<BundleInfo> DesktopEntryBundleInspector::InstalledApplications()
{
    return mIndex->Applications();
}

quint64 DesktopEntryBundleInspector::InstalledApplicationsGeneration()
{
    return mIndex->Generation();
}

void DesktopEntryBundleInspector::Preload()
{
    mIndex->Preload();
}

bool DesktopEntryBundleInspector::InstalledApplicationsReady()
{
    return mIndex->Ready();
}

bool DesktopEntryBundleInspector::RecheckInstalledApplications()
{
    return mIndex->RecheckAwaiting();
}

} // namespace Platform::Linux
