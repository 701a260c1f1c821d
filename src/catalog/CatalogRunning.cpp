/*
 * Builds entries for running applications and carries their live state over to pins. The bundle
 * file and the application's own data make up the entry, and the launch token, derived from the
 * start time, becomes part of its identity. ApplyRunningState later copies the changing part of
 * such an entry onto a pin's row, leaving the pin's identity and title alone.
 */
#include "catalog/CatalogRunning.h"

#include "catalog/ApplicationCatalog.h"
#include "platform/RunningApplication.h"

#include <QFileInfo>

namespace ApplicationCatalog {

QString RunningStableID(const QString& path, qint64 processID, const QString& launchToken)
{
    return QStringLiteral("running:") + path + QLatin1Char(':') + QString::number(processID) + QLatin1Char(':')
           + launchToken;
}

QString LaunchTokenFor(const std::shared_ptr<Platform::RunningApplication>& application)
{
    if (!application) {
        return QString();
    }
    // Fixed precision makes equal dates give equal text, since tokens are compared as strings:
    // 12.5 becomes "12.500000". An unknown date gives an empty token, which
    // ApplicationForProcessInfo refuses.
    const std::optional<double> launched = application->LaunchDate();
    // QString::number ignores the locale: a point, no grouping.
    return launched ? QString::number(*launched, 'f', 6) : QString();
}

QString BundleURLForRunning(const std::shared_ptr<Platform::RunningApplication>& application)
{
    return application ? application->BundleURL().toString() : QString();
}

ApplicationEntryRef EntryForRunningAt(const std::shared_ptr<Platform::RunningApplication>& application,
                                      const QString& file)
{
    if (!application || file.isEmpty()) {
        return nullptr;
    }
    auto entry = std::make_shared<ApplicationEntry>();
    entry->BundlePath = file;
    entry->BundleIdentifier = application->BundleIdentifier();
    entry->Title = PlainTitle(application->LocalizedName());
    // An application without a usable name is shown by the file name of its bundle.
    if (entry->Title.isEmpty()) {
        entry->Title = PlainTitle(QFileInfo(file).fileName());
    }
    entry->ProcessID = application->ProcessIdentifier();
    entry->LaunchToken = LaunchTokenFor(application);
    // The identity is made of the three fields set above, so they have to be filled first.
    entry->StableID = RunningStableID(entry->BundlePath, entry->ProcessID, entry->LaunchToken);
    entry->IsRunning = true;
    entry->IsActive = application->IsActive();
    entry->IsHidden = application->IsHidden();
    entry->Icon = application->Icon();
    entry->NativeApplication = application;
    return entry;
}

ApplicationEntryRef EntryForRunning(const std::shared_ptr<Platform::RunningApplication>& application)
{
    if (!application) {
        return nullptr;
    }
    return EntryForRunningAt(application, FileForBundleURL(BundleURLForRunning(application)));
}

// The caller must have matched the two rows already; beyond refusing separators, files and
// folders, nothing here checks that they name the same application. When it returns early, the
// pin's running state is left as it was, not cleared.
void ApplyRunningState(const ApplicationEntryRef& pin, const ApplicationEntryRef& running)
{
    if (!pin || !running) {
        return;
    }
    if (pin->IsFolder || pin->IsFile || pin->IsSeparator || running->IsFolder || running->IsFile
        || running->IsSeparator) {
        return;
    }
    pin->IsRunning = true;
    pin->IsActive = running->IsActive;
    pin->IsHidden = running->IsHidden;
    pin->ProcessID = running->ProcessID;
    pin->LaunchToken = running->LaunchToken;
    pin->NativeApplication = running->NativeApplication;
    pin->Icon = running->Icon;
}

} // namespace ApplicationCatalog
