/*
 * Fills the program's service slots with simulated backends, so code that asks for a platform
 * service meets an object that a test can script and read back. Each slot is chosen by the
 * interface type, while the object handed over is the Sim class behind it. Every object is
 * default-constructed, so the starting behaviour is whatever the class's member initialisers say.
 * Web requests are the exception: they get the Linux runner, with a tool path fixed at build time
 * as a string literal.
 */
#include "platform/Backends.h"

#include "platform/linux/FetchToolRunner.h"
#include "platform/sim/SimAppearance.h"
#include "platform/sim/SimApplicationControl.h"
#include "platform/sim/SimApplicationResponsiveness.h"
#include "platform/sim/SimBundleInspector.h"
#include "platform/sim/SimCharacterPalette.h"
#include "platform/sim/SimContacts.h"
#include "platform/sim/SimCrashExit.h"
#include "platform/sim/SimDesktopActions.h"
#include "platform/sim/SimDisplayLoss.h"
#include "platform/sim/SimFileBookmarks.h"
#include "platform/sim/SimFileDialogs.h"
#include "platform/sim/SimFileIcons.h"
#include "platform/sim/SimFileOpener.h"
#include "platform/sim/SimFileReveal.h"
#include "platform/sim/SimFileSystem.h"
#include "platform/sim/SimFileTypeIcons.h"
#include "platform/sim/SimFolderAccess.h"
#include "platform/sim/SimGlobalHotKeys.h"
#include "platform/sim/SimHostReport.h"
#include "platform/sim/SimKeyRecorder.h"
#include "platform/sim/SimLoginItem.h"
#include "platform/sim/SimNativeCrashLogs.h"
#include "platform/sim/SimNotificationCenter.h"
#include "platform/sim/SimPackageVersions.h"
#include "platform/sim/SimPreferenceDomain.h"
#include "platform/sim/SimProcessSignals.h"
#include "platform/sim/SimProcessTable.h"
#include "platform/sim/SimQuitSignals.h"
#include "platform/sim/SimSampleTool.h"
#include "platform/sim/SimSessionNotices.h"
#include "platform/sim/SimSingleInstance.h"
#include "platform/sim/SimSpeech.h"
#include "platform/sim/SimStatusBar.h"
#include "platform/sim/SimSystemFacts.h"
#include "platform/sim/SimSystemLog.h"
#include "platform/sim/SimSystemStatus.h"
#include "platform/sim/SimToolLauncher.h"
#include "platform/sim/SimWorkspace.h"

namespace Platform {

// Each call builds new objects, so settings, counters and recorded calls of an earlier set don't
// carry over to them.
void InstallSimulatedBackends()
{
    ServiceSlot<SystemLog>::Install(std::make_unique<Sim::SimSystemLog>());
    ServiceSlot<PreferenceDomain>::Install(std::make_unique<Sim::SimPreferenceDomain>());
    ServiceSlot<SystemFacts>::Install(std::make_unique<Sim::SimSystemFacts>());
    ServiceSlot<ToolLauncher>::Install(std::make_unique<Sim::SimToolLauncher>());
    ServiceSlot<SampleToolLauncher>::Install(std::make_unique<Sim::SimSampleToolLauncher>());
    ServiceSlot<FileDialogs>::Install(std::make_unique<Sim::SimFileDialogs>());
    ServiceSlot<FileIcons>::Install(std::make_unique<Sim::SimFileIcons>());
    ServiceSlot<FileReveal>::Install(std::make_unique<Sim::SimFileReveal>());
    // Bookmarks are kept in memory, but the items are real: creating and resolving check that the
    // path exists on disk, so a test needs actual files.
    ServiceSlot<FileBookmarks>::Install(std::make_unique<Sim::SimFileBookmarks>());
    // Starts with no program bundle and no installed applications. The check for bundle form still
    // looks at the real disk, for a folder with the right suffix.
    ServiceSlot<BundleInspector>::Install(std::make_unique<Sim::SimBundleInspector>());
    ServiceSlot<FileSystem>::Install(std::make_unique<Sim::SimFileSystem>());
    ServiceSlot<LoginItem>::Install(std::make_unique<Sim::SimLoginItem>());
    ServiceSlot<SingleInstance>::Install(std::make_unique<Sim::SimSingleInstance>());
    ServiceSlot<QuitSignals>::Install(std::make_unique<Sim::SimQuitSignals>());
    // Nothing is lost until a test calls Lose, which reaches the program only while a handler is
    // set.
    ServiceSlot<DisplayLoss>::Install(std::make_unique<Sim::SimDisplayLoss>());
    // Starts light, and setting the state it already has reports nothing.
    ServiceSlot<Appearance>::Install(std::make_unique<Sim::SimAppearance>());
    ServiceSlot<SystemStatus>::Install(std::make_unique<Sim::SimSystemStatus>());
    ServiceSlot<HostReport>::Install(std::make_unique<Sim::SimHostReport>());
    // Starts available, authorized and without cards. An access request stays unanswered until the
    // test calls AnswerPending, so code that waits for the answer doesn't move on by itself.
    ServiceSlot<Contacts>::Install(std::make_unique<Sim::SimContacts>());
    // Opened pages are only recorded, so no browser starts, and the caller is told that it worked.
    ServiceSlot<DesktopActions>::Install(std::make_unique<Sim::SimDesktopActions>());
    // ExitNow returns here, so code after a crash exit does run under test, unlike after a real
    // exit.
    ServiceSlot<CrashExit>::Install(std::make_unique<Sim::SimCrashExit>());
    ServiceSlot<NativeCrashLogs>::Install(std::make_unique<Sim::SimNativeCrashLogs>());
    ServiceSlot<StatusBar>::Install(std::make_unique<Sim::SimStatusBar>());
    ServiceSlot<ProcessTable>::Install(std::make_unique<Sim::SimProcessTable>());
    ServiceSlot<ProcessSignals>::Install(std::make_unique<Sim::SimProcessSignals>());
    // Starts with no answer for any process, which is distinct from answering that a process
    // responds.
    ServiceSlot<ApplicationResponsiveness>::Install(std::make_unique<Sim::SimApplicationResponsiveness>());
    ServiceSlot<FolderAccess>::Install(std::make_unique<Sim::SimFolderAccess>());
    ServiceSlot<FileOpener>::Install(std::make_unique<Sim::SimFileOpener>());
    ServiceSlot<FileTypeIcons>::Install(std::make_unique<Sim::SimFileTypeIcons>());
    ServiceSlot<Workspace>::Install(std::make_unique<Sim::SimWorkspace>());
    ServiceSlot<GlobalHotKeys>::Install(std::make_unique<Sim::SimGlobalHotKeys>());
    ServiceSlot<KeyRecorder>::Install(std::make_unique<Sim::SimKeyRecorder>());
    ServiceSlot<SessionNotices>::Install(std::make_unique<Sim::SimSessionNotices>());
    ServiceSlot<NotificationCenter>::Install(std::make_unique<Sim::SimNotificationCenter>());
    ServiceSlot<Speech>::Install(std::make_unique<Sim::SimSpeech>());
    // Opening succeeds until a test sets a failure text, and failed openings are counted too.
    ServiceSlot<CharacterPalette>::Install(std::make_unique<Sim::SimCharacterPalette>());
    ServiceSlot<PackageVersions>::Install(std::make_unique<Sim::SimPackageVersions>());
    // Requests answer true at first, and hide and unhide take effect at once. A launch reports its
    // pid only when the test completes it.
    ServiceSlot<ApplicationControl>::Install(std::make_unique<Sim::SimApplicationControl>());
    // Web requests go out through the real helper built beside the program;
    // the tests point every address they use at a server of their own.
    ServiceSlot<WebRequestRunner>::Install(
        std::make_unique<Linux::FetchToolRunner>(QStringLiteral(VANTREL_FETCH_TOOL)));
}

} // namespace Platform
