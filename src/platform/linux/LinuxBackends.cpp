/*
 * Fills one service slot after another with its Linux implementation, so that code elsewhere can
 * ask for a platform service through its interface alone. Two small entry points stand apart from
 * this: one begins catching quit signals, the other probes the buses and leaves notes behind. The
 * main installer connects the session bus first, then sets up the system log, writes out those
 * notes and installs the other backends. Each backend is handed over as a unique_ptr, so the
 * slot's Install takes ownership of it. The tray check given to the status bar is a callable that
 * connects only when it is first asked.
 */
#include "platform/Backends.h"

#include "platform/DebugLogSink.h"
#include "platform/ProductIdentity.h"
#include "platform/linux/BusStartupCheck.h"
#include "platform/linux/DBusFileReveal.h"
#include "platform/linux/DBusNotificationCenter.h"
#include "platform/linux/DesktopCharacterPalette.h"
#include "platform/linux/DesktopEntryBundleInspector.h"
#include "platform/linux/FetchToolRunner.h"
#include "platform/linux/GioFileOpener.h"
#include "platform/linux/InodeFileBookmarks.h"
#include "platform/linux/LinuxHostReport.h"
#include "platform/linux/LinuxNativeCrashLogs.h"
#include "platform/linux/LinuxSystemFacts.h"
#include "platform/linux/LinuxSystemStatus.h"
#include "platform/linux/LinuxToolLauncher.h"
#include "platform/linux/LocalSocketSingleInstance.h"
#include "platform/linux/LogindSessionNotices.h"
#include "platform/linux/OwnCardContacts.h"
#include "platform/linux/PaletteAppearance.h"
#include "platform/linux/PidfdProcessSignals.h"
#include "platform/linux/PlistPreferenceDomain.h"
#include "platform/linux/PosixFileSystem.h"
#include "platform/linux/PosixFolderAccess.h"
#include "platform/linux/PosixSampleToolLauncher.h"
#include "platform/linux/ProcCrashExit.h"
#include "platform/linux/ProcfsProcessTable.h"
#include "platform/linux/QtSpeech.h"
#include "platform/linux/SelfPipeQuitSignals.h"
#include "platform/linux/SessionBusWarmUp.h"
#include "platform/linux/SyslogSystemLog.h"
#include "platform/linux/SystemPackageVersions.h"
#include "platform/linux/ThemeFileTypeIcons.h"
#include "platform/linux/XdgAutostartLoginItem.h"
#include "platform/linux/widgets/QtDesktopActions.h"
#include "platform/linux/widgets/QtFileDialogs.h"
#include "platform/linux/widgets/QtFileIcons.h"
#include "platform/linux/widgets/QtStatusBar.h"
#include "platform/linux/xcb/LinuxApplicationControl.h"
#include "platform/linux/xcb/LinuxWorkspace.h"
#include "platform/linux/xcb/QtKeyRecorder.h"
#include "platform/linux/xcb/XcbApplicationResponsiveness.h"
#include "platform/linux/xcb/XcbDisplayLoss.h"
#include "platform/linux/xcb/XcbGlobalHotKeys.h"
#include "platform/linux/xcb/XcbTraySelection.h"

namespace Platform {

namespace {

// The XEmbed tray's owner, followed from the first question on.
std::function<bool()> XembedTrayOwned()
{
    // State kept between calls of the returned function. Tried is separate from Selection because
    // a null Selection alone could mean either "not asked yet" or "connecting failed".
    struct Held {
        bool Tried = false;
        std::unique_ptr<Linux::XcbTraySelection> Selection;
    };
    // A std::function needs a callable that can be copied, and Held cannot be copied because of
    // its unique_ptr. The shared_ptr solves this, and it also makes all copies of the function use
    // the same single connection.
    auto held = std::make_shared<Held>();
    return [held] {
        // Set before connecting, so there is one attempt at most. If Connect gives null, this and
        // later calls answer false without trying again.
        if (!held->Tried) {
            held->Tried = true;
            held->Selection = Linux::XcbTraySelection::Connect();
        }
        // The owner is asked for anew on each call, so the answer can change while the program
        // runs; only the connection is kept.
        return held->Selection && held->Selection->HasOwner();
    };
}

} // namespace

// Static entry point that needs no installed backend. The QuitSignals slot is filled later with an
// object of the same class.
void CatchQuitSignalsEarly()
{
    Linux::SelfPipeQuitSignals::CatchEarly();
}

// Run leaves its findings as notes, since this function has no log to write to;
// InstallLinuxBackends takes them once the system log is in its slot.
void ProbeBusesEarly()
{
    Linux::BusStartupCheck::Run();
}

void InstallLinuxBackends()
{
    // Stays ahead of the installs, so the connection is under way before any backend is
    // constructed.
    Linux::ConnectSessionBusEarly();
    ServiceSlot<SystemLog>::Install(std::make_unique<Linux::SyslogSystemLog>("vantrel"));
    // Comes after the SystemLog install and before the rest, so what the early bus check found is
    // logged ahead of anything the later backends write.
    for (const QString& note : Linux::BusStartupCheck::TakeNotes()) {
        WriteDebugLog(note);
    }
    ServiceSlot<PreferenceDomain>::Install(std::make_unique<Linux::PlistPreferenceDomain>());
    // The same desktop id also goes to the login item and the workspace below. Keep the three
    // alike, so that they all refer to one desktop entry.
    ServiceSlot<SystemFacts>::Install(
        std::make_unique<Linux::LinuxSystemFacts>(ProductIdentity::DesktopId(),
                                                  Linux::LinuxSystemFacts::DefaultOSReleaseFiles()));
    ServiceSlot<ToolLauncher>::Install(std::make_unique<Linux::LinuxToolLauncher>());
    ServiceSlot<SampleToolLauncher>::Install(std::make_unique<Linux::PosixSampleToolLauncher>());
    ServiceSlot<FileDialogs>::Install(std::make_unique<Linux::QtFileDialogs>());
    ServiceSlot<FileIcons>::Install(std::make_unique<Linux::QtFileIcons>());
    ServiceSlot<FileReveal>::Install(std::make_unique<Linux::DBusFileReveal>());
    ServiceSlot<FileBookmarks>::Install(std::make_unique<Linux::InodeFileBookmarks>());
    // Held in a local first because Preload belongs to the Linux class and has to be called before
    // ownership moves into the slot. After the move below, this pointer is null.
    auto bundles = std::make_unique<Linux::DesktopEntryBundleInspector>();
    // The applications folders are read on a worker while start-up goes on.
    bundles->Preload();
    ServiceSlot<BundleInspector>::Install(std::move(bundles));
    ServiceSlot<FileSystem>::Install(std::make_unique<Linux::PosixFileSystem>(QStringLiteral("vantrel")));
    ServiceSlot<LoginItem>::Install(std::make_unique<Linux::XdgAutostartLoginItem>(ProductIdentity::DesktopId()));
    ServiceSlot<SingleInstance>::Install(std::make_unique<Linux::LocalSocketSingleInstance>());
    ServiceSlot<QuitSignals>::Install(std::make_unique<Linux::SelfPipeQuitSignals>());
    ServiceSlot<DisplayLoss>::Install(std::make_unique<Linux::XcbDisplayLoss>());
    ServiceSlot<Appearance>::Install(std::make_unique<Linux::PaletteAppearance>());
    ServiceSlot<SystemStatus>::Install(std::make_unique<Linux::LinuxSystemStatus>());
    ServiceSlot<HostReport>::Install(std::make_unique<Linux::LinuxHostReport>());
    ServiceSlot<Contacts>::Install(std::make_unique<Linux::OwnCardContacts>());
    ServiceSlot<DesktopActions>::Install(std::make_unique<Linux::QtDesktopActions>());
    ServiceSlot<CrashExit>::Install(std::make_unique<Linux::ProcCrashExit>());
    ServiceSlot<NativeCrashLogs>::Install(std::make_unique<Linux::LinuxNativeCrashLogs>(ProductIdentity::Name()));
    // XembedTrayOwned only builds the function here. The X connection for the tray is made when
    // the status bar first calls it, not during installation.
    ServiceSlot<StatusBar>::Install(std::make_unique<Linux::QtStatusBar>(XembedTrayOwned()));
    ServiceSlot<ProcessTable>::Install(std::make_unique<Linux::ProcfsProcessTable>());
    ServiceSlot<ProcessSignals>::Install(std::make_unique<Linux::PidfdProcessSignals>());
    ServiceSlot<ApplicationResponsiveness>::Install(std::make_unique<Linux::XcbApplicationResponsiveness>());
    ServiceSlot<FolderAccess>::Install(std::make_unique<Linux::PosixFolderAccess>());
    ServiceSlot<PackageVersions>::Install(std::make_unique<Linux::SystemPackageVersions>());
    ServiceSlot<FileOpener>::Install(std::make_unique<Linux::GioFileOpener>());
    ServiceSlot<FileTypeIcons>::Install(std::make_unique<Linux::ThemeFileTypeIcons>());
    ServiceSlot<Workspace>::Install(std::make_unique<Linux::LinuxWorkspace>(ProductIdentity::DesktopId()));
    ServiceSlot<GlobalHotKeys>::Install(std::make_unique<Linux::XcbGlobalHotKeys>());
    ServiceSlot<KeyRecorder>::Install(std::make_unique<Linux::QtKeyRecorder>());
    ServiceSlot<SessionNotices>::Install(std::make_unique<Linux::LogindSessionNotices>());
    ServiceSlot<NotificationCenter>::Install(std::make_unique<Linux::DBusNotificationCenter>());
    ServiceSlot<Speech>::Install(std::make_unique<Linux::QtSpeech>());
    ServiceSlot<CharacterPalette>::Install(std::make_unique<Linux::DesktopCharacterPalette>());
    ServiceSlot<ApplicationControl>::Install(std::make_unique<Linux::LinuxApplicationControl>());
    ServiceSlot<WebRequestRunner>::Install(std::make_unique<Linux::FetchToolRunner>());
}

} // namespace Platform
