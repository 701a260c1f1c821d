/*
 * Sets up the application object and routes what reaches it from outside. The constructor fills in
 * names and version data before it installs the hooks; the destructor ends the system watches
 * before the menus go. Quit events lead to RunQuitRequest, exceptions from event delivery to
 * Event_UnhandledException, and the callbacks registered in WatchSystem to the object's own
 * handlers. Menu commands are looked up in mMenuHandlers, while deferred calls travel by operation
 * name from CallLater to RunDeferred.
 */
#include "app/App.h"

#include "app/AppHooks.h"
#include "app/AppModules.h"
#include "app/MenuBarMain.h"
#include "core/Startup.h"
#include "diagnostics/SystemReport.h"
#include "foundation/DeferredCalls.h"
#include "platform/Appearance.h"
#include "platform/DisplayLoss.h"
#include "platform/ProductIdentity.h"
#include "platform/QuitSignals.h"

#include "VantrelVersion.h"

#include <QTimer>

#include <exception>

App::App(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(ProductIdentity::Name());
    setOrganizationName(ProductIdentity::Maker());
    setDesktopFileName(ProductIdentity::BundleIdentifier());
    // The same data the program entry gives, so every App has it.
    SetBuildVersionData();
    AppHooks::Install();
}

App::~App()
{
    // The watch callbacks capture this, so they are stopped before any part of the object is torn
    // down.
    StopWatchingSystem();
    // Menus are widgets: they go while the application object still stands.
    MenuBarMain::Destroy();
}

App* App::Instance()
{
    // The cast gives null both when no application object exists and when the existing one is not
    // an App, so callers test the result.
    return qobject_cast<App*>(QCoreApplication::instance());
}

void App::SetBuildVersionData()
{
    SetVersionData(VantrelVersion::kMajor, VantrelVersion::kMinor, VantrelVersion::kPatch, VantrelVersion::kNonRelease,
                   VantrelVersion::kStageCode, QString::fromUtf8(VantrelVersion::kLong),
                   QString::fromUtf8(VantrelVersion::kShort), QString::fromUtf8(VantrelVersion::kPackageInfo));
}

QDateTime App::BuildDateTime()
{
    return QDateTime::fromSecsSinceEpoch(VantrelVersion::kBuildEpoch).toLocalTime();
}

void App::SetVersionData(int major, int minor, int bug, int nonRelease, int stageCode, const QString& longVersion,
                         const QString& shortVersion, const QString& packageInfo)
{
    // The same version facts go to three places: these fields, Qt's application version and the
    // bug reporter. Changing a field alone would leave the other two behind.
    MajorVersion = major;
    MinorVersion = minor;
    BugVersion = bug;
    NonReleaseVersion = nonRelease;
    StageCode = stageCode;
    LongVersion = longVersion;
    ShortVersion = shortVersion;
    PackageInfo = packageInfo;
    setApplicationVersion(shortVersion);
    BugReporter::SetReportAppFacts({
        .Description = packageInfo,
        .VersionText = shortVersion,
        .Copyright = longVersion,
        .BuildDate = BuildDateTime(),
        .MajorVersion = major,
        .MinorVersion = minor,
        .BugVersion = bug,
        .NonReleaseVersion = nonRelease,
    });
}

bool App::event(QEvent* event)
{
    // Every quit request of the framework, the desktop and the session
    // arrives here, and takes the one quit path.
    if (event->type() == QEvent::Quit) {
        // The accepted flag carries the answer: a cancelled request leaves the event ignored. The
        // event counts as handled either way, so the base class never ends the event loop on its
        // own.
        event->setAccepted(RunQuitRequest());
        return true;
    }
    return QApplication::event(event);
}

bool App::notify(QObject* receiver, QEvent* event)
{
    // Exceptions must not travel back through Qt's event loop, so they stop here. The handler is
    // called inside the catch block because the crash record reads the exception while it is still
    // current.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& exception) {
        Event_UnhandledException(QStringLiteral("RuntimeException"), QString::fromUtf8(exception.what()));
    } catch (...) {
        Event_UnhandledException(QStringLiteral("RuntimeException"), QStringLiteral("an exception of unknown kind"));
    }
    return true;
}

void App::WatchSystem()
{
    Platform::QuitRequests().Watch([this](Platform::QuitSignal signal) { OnQuitSignal(signal); });
    Platform::DesktopAppearance().Watch([this] { Event_AppearanceChanged(); });
    // Display loss is watched only where that service is installed. The two services above are
    // used without a test, so they must be in place before this call.
    if (Platform::ServiceSlot<Platform::DisplayLoss>::IsInstalled()) {
        Platform::LostDisplay().Watch([this] { OnDisplayLost(); });
    }
}

void App::StopWatchingSystem()
{
    // Each service is tested because the destructor comes here whether or not WatchSystem ever
    // ran.
    if (Platform::ServiceSlot<Platform::QuitSignals>::IsInstalled()) {
        Platform::QuitRequests().Stop();
    }
    if (Platform::ServiceSlot<Platform::Appearance>::IsInstalled()) {
        Platform::DesktopAppearance().Stop();
    }
    if (Platform::ServiceSlot<Platform::DisplayLoss>::IsInstalled()) {
        Platform::LostDisplay().Stop();
    }
}

// ---- Menu commands ------------------------------------------------------------------

void App::AddMenuHandler(MenuCommand command, std::function<bool()> handler)
{
    // A second handler for the same command replaces the first.
    mMenuHandlers.insert(command, std::move(handler));
}

bool App::HandleMenuCommand(MenuCommand command)
{
    const auto found = mMenuHandlers.constFind(command);
    // An empty function counts as no handler; calling it would throw.
    if (found == mMenuHandlers.constEnd() || !found.value()) {
        return false;
    }
    return found.value()();
}

// ---- Deferred calls ---------------------------------------------------------------------

void App::CallLater(const QString& operation, int ms)
{
    // The lambda keeps its own copy of the name, since the caller's string may be gone when the
    // delay ends.
    DeferredCalls::CallLater(this, operation, ms, [this, operation] { RunDeferred(operation); });
}

void App::CancelCallLater(const QString& operation)
{
    DeferredCalls::Cancel(this, operation);
}

void App::RunDeferred(const QString& operation)
{
    // Names are compared exactly, case included, and an unknown one does nothing. A new deferred
    // operation needs a branch here as well as its CallLater.
    if (operation == QLatin1String("ShowWelcomeAtStartup")) {
        ShowWelcomeAtStartup();
    } else if (operation == QLatin1String("CompleteDiagnosticShutdown")) {
        CompleteDiagnosticShutdown();
    } else if (operation == QLatin1String("ShowApplications")) {
        ShowApplications();
    } else if (operation == QLatin1String("ShowProcessWindow")) {
        ShowProcessWindow();
    }
}
