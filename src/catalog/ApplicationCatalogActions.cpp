/*
 * Carries out menu actions on application entries. PerformAction sends file and folder pins to
 * their own handlers, changes pins and exclusions through the catalogue, and passes process
 * actions to ProcessAction. An entry is only a picture of the moment its menu was built, so before
 * a process is touched ValidateRunning asks the workspace again and compares identity. Quitting
 * actions also hold the process while they work, and failures end as one sentence in LastError.
 */
#include "catalog/ApplicationCatalogActions.h"
#include "foundation/TextValues.h"

#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogDeferredActions.h"
#include "catalog/ApplicationCatalogState.h"
#include "core/DebugLog.h"
#include "foundation/DeferredCalls.h"
#include "platform/ApplicationControl.h"
#include "platform/FileReveal.h"
#include "platform/ProcessSignals.h"
#include "platform/ProcessTable.h"
#include "platform/Workspace.h"

#include <csignal>
#include <exception>

namespace ApplicationCatalog {

namespace {

bool Is(const QString& action, const char* word)
{
    return action.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Whether the process belongs to the user running the program; an unknown
// owner counts as another user.
bool OwnedByUser(qint64 pid)
{
    const std::optional<Platform::ProcessIdentity> identity = Platform::Processes().Identity(static_cast<qint32>(pid));
    return identity && identity->UserID == Platform::Processes().OwnRealUserID();
}

// Activates the running instance or launches the application. Pending visibility checks and a Hide
// All activation are cancelled first, since they could work against the window now being brought
// forward.
void Open(const ApplicationEntryRef& entry)
{
    CancelVisibilityVerification(entry);
    CancelHideAllActivation();
    const RunningRef live = ValidateRunning(entry);
    // A failed validation has just left its reason in LastError, but here it only means that there
    // is no instance to activate; the sentence is cleared before the launch.
    SetLastError(QString());
    if (live) {
        if (!Platform::Applications().Activate(*live)) {
            Fail(entry->Title + QStringLiteral(" could not be made active."));
        }
        return;
    }
    Launch(entry);
}

void Reveal(const ApplicationEntryRef& entry)
{
    // ResolveInfoFile leaves the entry unchanged, so revealing an application does not refresh its
    // stored record.
    const QString bundle = ResolveInfoFile(entry);
    if (bundle.isEmpty()) {
        Fail(QStringLiteral("This application is unavailable. Locate it again or remove its menu entry."));
        return;
    }
    QString error;
    if (!Platform::Revealer().Reveal(bundle, error)) {
        Fail(QStringLiteral("The application could not be shown in the file manager."));
    }
}

bool HeldIsInstance(const Platform::ProcessTarget& target, const ApplicationEntryRef& entry)
{
    // The start time is written with six decimals to match the launch token: 12.5 becomes
    // "12.500000". A process whose start time is unknown does not count as the instance.
    const std::optional<double> start = target.StartTime();
    return start && TextValues::SameText(QString::number(*start, 'f', 6), entry->LaunchToken);
}

// Asks the instance to quit: its windows are closed as their close buttons
// would, and one without windows gets SIGTERM through the held process.
bool RequestQuit(const Platform::RunningApplication& live, const Platform::ProcessTarget* target)
{
    if (Platform::Applications().Terminate(live)) {
        return true;
    }
    return target && Platform::Signals().Send(*target, SIGTERM);
}

void Relaunch(const ApplicationEntryRef& entry, const Platform::RunningApplication& live,
              const Platform::ProcessTarget* target)
{
    ApplicationCatalogState& state = State();
    // A second request for the same instance returns before another quit is sent, and the first
    // deadline stands. The process id alone would not do, since it can be given to a new process.
    for (const ApplicationEntryRef& pending : state.mRelaunchEntries) {
        if (pending && pending->ProcessID == entry->ProcessID
            && TextValues::SameText(pending->LaunchToken, entry->LaunchToken)) {
            return;
        }
    }
    // Queued only after the quit request was accepted, so a refusal leaves no relaunch waiting.
    if (!RequestQuit(live, target)) {
        Fail(entry->Title + QStringLiteral(" did not accept the quit request. Relaunch was canceled."));
        return;
    }
    // The two lists grow together: an entry and its deadline share one index. With the clock at
    // 100 seconds, the deadline is 120.
    state.mRelaunchEntries.append(entry->Copy());
    state.mRelaunchDeadlines.append(ActionSeconds() + 20);
    DeferredCalls::CallLater(kPollRelaunchesCall, 250, [] { PollRelaunches(); });
}

// Handles hide, show and the three actions that end a process. The order matters: hold the
// process, validate the entry, refuse the desktop's file manager, compare the held process, and
// only then act. When no process could be held, quit and relaunch can still succeed by closing
// windows, while force quit fails.
void ProcessAction(const QString& action, const ApplicationEntryRef& entry, bool confirmed)
{
    // Held before the identity test, so a signal can only reach the instance
    // that passed it, even if the id is given to a new process meanwhile.
    const bool ends = Is(action, "quit") || Is(action, "forcequit") || Is(action, "relaunch");
    std::unique_ptr<Platform::ProcessTarget> target;
    if (ends && entry->ProcessID > 1) {
        target = Platform::Signals().Hold(static_cast<qint32>(entry->ProcessID));
    }
    const RunningRef live = ValidateRunning(entry);
    if (!live) {
        return;
    }
    if (ends && IsDesktopShell(live->BundleIdentifier())) {
        Fail(QStringLiteral("The file manager cannot be quit from Vantrel."));
        return;
    }
    // The held process must be the instance that passed the test: the
    // workspace may not have heard yet that the id went to a new process.
    if (target && !HeldIsInstance(*target, entry)) {
        Fail(QStringLiteral("The application instance has changed. Reopen the menu and try again."));
        return;
    }
    // An instance about to end needs no further visibility check. A force quit without
    // confirmation changes nothing, so its check goes on.
    if (Is(action, "quit") || Is(action, "relaunch") || (Is(action, "forcequit") && confirmed)) {
        CancelVisibilityVerification(entry);
    }
    if (Is(action, "hide") || Is(action, "show")) {
        RequestVisibilityChange(entry, live, Is(action, "hide"), QString());
    } else if (Is(action, "quit")) {
        if (!RequestQuit(*live, target.get())) {
            Fail(entry->Title + QStringLiteral(" did not accept the quit request."));
        }
    } else if (Is(action, "forcequit")) {
        if (!confirmed) {
            Fail(QStringLiteral("Force Quit was not confirmed."));
        } else if (!target || !Platform::Signals().Send(*target, SIGKILL)) {
            Fail(entry->Title + QStringLiteral(" could not be force quit."));
        }
    } else {
        // Only "relaunch" is left here, because PerformAction has turned away unknown words.
        Relaunch(entry, *live, target.get());
    }
}

} // namespace

void PerformAction(const QString& action, const ApplicationEntryRef& entry, bool confirmed)
{
    // Cleared before the early return, so an ignored request leaves no sentence from an earlier
    // action behind.
    SetLastError(QString());
    if (!entry || State().mShuttingDown || entry->IsSeparator) {
        return;
    }
    // Files and folders leave before the word check below, which lists application actions only.
    if (entry->IsFile) {
        PerformFileAction(action, entry);
        return;
    }
    if (entry->IsFolder) {
        PerformFolderAction(action, entry);
        return;
    }
    static const char* const kWords[] = {"open", "pin",  "unpin", "exclude",   "restore", "reveal",
                                         "hide", "show", "quit",  "forcequit", "relaunch"};
    // Unknown words must stop here: ProcessAction treats whatever it does not recognise as a
    // relaunch.
    bool known = false;
    for (const char* word : kWords) {
        known = known || Is(action, word);
    }
    if (!known) {
        Fail(QStringLiteral("This application action is unavailable."));
        return;
    }
    // Exceptions from the steps below become a sentence in LastError instead of leaving the
    // dispatcher.
    try {
        if (Is(action, "open")) {
            Open(entry);
        } else if (Is(action, "pin")) {
            AddPin(entry->BundlePath);
        } else if (Is(action, "unpin")) {
            RemovePin(entry->StableID);
        } else if (Is(action, "exclude") || Is(action, "restore")) {
            SetExcluded(entry, Is(action, "exclude"));
        } else if (Is(action, "reveal")) {
            Reveal(entry);
        } else {
            ProcessAction(action, entry, confirmed);
        }
    } catch (const std::exception& exception) {
        Fail(QStringLiteral("The application action could not be completed. ") + QString::fromUtf8(exception.what()));
    }
}

RunningRef FreshInstance(qint64 pid)
{
    QList<Platform::Workspace::RunningApplicationRef> applications;
    QString error;
    // A failed listing gives the same result as a missing process, so callers treat the instance
    // as gone.
    if (pid <= 0 || !Platform::TheWorkspace().RunningApplications(applications, error)) {
        return nullptr;
    }
    for (const auto& application : applications) {
        if (application && application->ProcessIdentifier() == pid) {
            return application;
        }
    }
    return nullptr;
}

// Tests what the entry itself says first, then asks the workspace for the instance now under its
// process id. The first failed test sets the reason and returns none; on success the reason stays
// empty and the fresh instance is returned, not the one stored in the entry.
RunningRef ValidateRunningReason(const ApplicationEntryRef& entry, QString& reason)
{
    reason.clear();
    if (!entry) {
        reason = QStringLiteral("This application is no longer available.");
        return nullptr;
    }
    if (entry->IsFolder || entry->IsFile || entry->IsSeparator) {
        reason = QStringLiteral("Folders and separators do not have application process actions.");
        return nullptr;
    }
    // Process 1 is the system's own: it is never the application the user saw.
    if (!entry->IsRunning || entry->ProcessID <= 1) {
        reason = QStringLiteral("This application is no longer running.");
        return nullptr;
    }
    // Without a launch token, a process id that was given away again could not be told from the
    // original.
    if (entry->LaunchToken.isEmpty() || !entry->NativeApplication) {
        reason = QStringLiteral("The application instance could not be verified. Reopen the menu and try again.");
        return nullptr;
    }
    if (entry->NativeApplication->IsTerminated()) {
        reason = QStringLiteral("The selected application has quit. Reopen the menu and try again.");
        return nullptr;
    }
    const RunningRef fresh = FreshInstance(entry->ProcessID);
    if (!fresh) {
        reason = QStringLiteral("The selected application has quit.");
        return nullptr;
    }
    if (fresh->IsTerminated()) {
        reason = QStringLiteral("This application instance is unavailable.");
        return nullptr;
    }
    const RunningRef own = Platform::TheWorkspace().CurrentApplication();
    if (own && own->ProcessIdentifier() == fresh->ProcessIdentifier()) {
        reason = QStringLiteral("Vantrel cannot target itself with this application action.");
        return nullptr;
    }
    // Path, token and identifier must all agree. If process 4000 quits and its id goes to a new
    // one, "12.500000" no longer equals "90.250000" and the action is refused. SamePath never
    // matches an empty path, so instances without an entry file need ValidateUnmatchedRunning.
    if (!SamePath(PathForURL(BundleURLForRunning(fresh)), entry->BundlePath)
        || !TextValues::SameText(LaunchTokenFor(fresh), entry->LaunchToken)
        || !TextValues::SameText(fresh->BundleIdentifier(), entry->BundleIdentifier)) {
        reason = QStringLiteral("The application instance has changed. Reopen the menu and try again.");
        return nullptr;
    }
    if (!OwnedByUser(fresh->ProcessIdentifier())) {
        reason = QStringLiteral(
            "This application belongs to another user. Vantrel only acts on your own applications.");
        return nullptr;
    }
    return fresh;
}

bool IsUnmatched(const RunningRef& application)
{
    return application && application->BundleURL().isEmpty() && application->BundleIdentifier().isEmpty();
}

RunningRef ValidateUnmatchedRunning(const ApplicationEntryRef& entry)
{
    // Path and identifier must be empty in the entry and again in the fresh instance, so an
    // application with a desktop entry cannot pass by this weaker route. Unlike ValidateRunning, a
    // refusal leaves no sentence in LastError.
    if (!entry || !entry->IsRunning || entry->ProcessID <= 1 || entry->LaunchToken.isEmpty()
        || !entry->NativeApplication || entry->NativeApplication->IsTerminated() || !entry->BundlePath.isEmpty()
        || !entry->BundleIdentifier.isEmpty()) {
        return nullptr;
    }
    const RunningRef fresh = FreshInstance(entry->ProcessID);
    const RunningRef own = Platform::TheWorkspace().CurrentApplication();
    if (!fresh || fresh->IsTerminated() || !IsUnmatched(fresh)
        || (own && own->ProcessIdentifier() == fresh->ProcessIdentifier())
        || !TextValues::SameText(LaunchTokenFor(fresh), entry->LaunchToken)
        || !OwnedByUser(fresh->ProcessIdentifier())) {
        return nullptr;
    }
    return fresh;
}

// On success LastError is left as it was, so callers that need it empty clear it themselves.
RunningRef ValidateRunning(const ApplicationEntryRef& entry)
{
    QString reason;
    const RunningRef live = ValidateRunningReason(entry, reason);
    if (!live) {
        Fail(reason);
    }
    return live;
}

bool IsDesktopShell(const QString& bundleIdentifier)
{
    const QString shell = Platform::Applications().DesktopShellIdentifier();
    // An unknown shell matches nothing; otherwise an application without an identifier could be
    // taken for it.
    return !shell.isEmpty() && TextValues::SameText(shell, bundleIdentifier);
}

} // namespace ApplicationCatalog
