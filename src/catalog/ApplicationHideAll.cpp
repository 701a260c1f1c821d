/*
 * Hides the running applications as one request, in three stages that must follow each other.
 * CaptureHideAll notes the instances and gives the request a token, HideAll checks each instance
 * again and asks for the change under that token, and CheckHideAllRequests waits until no
 * visibility check carries the token and no activation is pending. The desktop's file manager is
 * treated the other way round: it is shown and made active. Failures collect in the request, so
 * that one application does not stop the others, and end as a single report in mLaunchErrors.
 */
#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogActions.h"
#include "catalog/ApplicationCatalogDeferredActions.h"
#include "catalog/ApplicationCatalogState.h"
#include "catalog/ApplicationHideAllRequest.h"
#include "core/DebugLog.h"
#include "foundation/DeferredCalls.h"
#include "foundation/TextValues.h"
#include "platform/ApplicationControl.h"
#include "platform/Workspace.h"

#include <QUrl>

#include <exception>

namespace ApplicationCatalog {

namespace {

// The number of failures written out in a report. With 11 failures, 8 are listed and the last line
// counts 3 additional issues.
constexpr int kReportLines = 8;
// How long the file manager may take to become active before that counts as a failure.
constexpr double kShellActivationSeconds = 2.0;

// The text is read as UTF-8, which matches the toStdString used when CaptureOthers throws.
QString Message(const std::exception& exception)
{
    return QString::fromUtf8(exception.what());
}

void ScheduleHideAllCheck(int ms)
{
    DeferredCalls::CallLater(kCheckHideAllRequestsCall, ms, [] { CheckHideAllRequests(); });
}

// Fills in the program's own entry and process number. Trouble here becomes a failure in the
// request, and the capture of the other applications still goes on.
void CaptureOwn(const HideAllRequestRef& request, qint64& ownPid)
{
    const RunningRef own = Platform::TheWorkspace().CurrentApplication();
    if (!own) {
        return;
    }
    try {
        // Set before any of the early exits, because CaptureOthers needs the number to leave this
        // process out of its list.
        ownPid = own->ProcessIdentifier();
        // Run without a desktop entry, the program has no path to be named
        // by; its windows are then hidden directly at dispatch.
        if (RawHideAllPath(own).isEmpty()) {
            return;
        }
        request->OwnApplication = CaptureHideAllEntry(own);
        if (!request->OwnApplication) {
            request->Failures.append(QStringLiteral("Vantrel's application instance could not be identified."));
        } else if (request->OwnApplication->LaunchToken.isEmpty()) {
            // Without a launch token the instance could not be recognised again at dispatch, so
            // the entry is dropped and the failure is noted instead.
            request->OwnApplication.reset();
            request->Failures.append(QStringLiteral("Vantrel's application instance could not be verified."));
        }
    } catch (const std::exception& exception) {
        request->Failures.append(QStringLiteral("Vantrel's windows could not be included. ") + Message(exception));
    }
}

// Sorts the other regular applications into the list to hide and the file manager to show. A list
// that cannot be read throws, which CaptureHideAll turns into a failure; trouble with a single
// application is caught inside the loop.
void CaptureOthers(const HideAllRequestRef& request, qint64 ownPid)
{
    QList<Platform::Workspace::RunningApplicationRef> applications;
    QString error;
    if (!Platform::TheWorkspace().RunningApplications(applications, error)) {
        throw std::runtime_error(error.toStdString());
    }
    const QString shell = Platform::Applications().DesktopShellIdentifier();
    for (const auto& application : applications) {
        try {
            if (!application || application->IsTerminated() || application->ProcessIdentifier() == ownPid
                || application->Policy() != Platform::ActivationPolicy::Regular) {
                continue;
            }
            const QString name = application->LocalizedName().isEmpty() ? QStringLiteral("An application")
                                                                        : application->LocalizedName();
            const ApplicationEntryRef entry = CaptureHideAllEntry(application);
            // An application that quit during the capture needs no message. Only one that is still
            // running and yet gave no entry is reported.
            if (!entry) {
                if (!application->IsTerminated()) {
                    request->Failures.append(name + QStringLiteral(" could not be identified for Hide All."));
                }
                continue;
            }
            if (entry->LaunchToken.isEmpty() || entry->ProcessID <= 0) {
                request->Failures.append(entry->Title + QStringLiteral(" could not be verified for Hide All."));
            } else if (!shell.isEmpty() && TextValues::SameText(entry->BundleIdentifier, shell)) {
                request->ShellApplication = entry->Copy();
            } else {
                request->Applications.append(entry->Copy());
            }
        } catch (const std::exception& exception) {
            request->Failures.append(QStringLiteral("An application could not be included. ") + Message(exception));
        }
    }
}

// The canonical entry of a captured one and its live instance; none when it
// has quit or changed since the capture.
RunningRef LiveCanonical(const ApplicationEntryRef& captured, ApplicationEntryRef& canonical)
{
    canonical = CanonicalHideAllEntry(captured);
    return canonical ? ValidateHideAllRunning(canonical) : nullptr;
}

// Shows the file manager and, if it is not active yet, activates it and starts the wait that
// CheckHideAllRequests ends.
void DispatchShell(const HideAllRequestRef& request)
{
    ApplicationEntryRef canonical;
    const RunningRef live = LiveCanonical(request->ShellApplication, canonical);
    if (!live) {
        return;
    }
    // The resolved entry replaces the captured one, so that the later activation check validates
    // against the same path that was used here.
    request->ShellApplication = canonical->Copy();
    RequestVisibilityChange(canonical, live, false, request->Token);
    if (!live->IsActive()) {
        const bool accepted = Platform::Applications().Activate(*live);
        // The returned flag is only logged; what counts is the state seen later. Activation asked
        // for at second 10 has until second 12 to show.
        request->ShellActivationPending = true;
        request->ShellActivationDeadline = ActionSeconds() + kShellActivationSeconds;
        if (!accepted) {
            DebugLogging::LogDebugLine(
                QStringLiteral("Vantrel: file manager activation returned false; checking its observed state."));
        }
    }
}

} // namespace

// Returns a request in every case, so callers need no null check. During shutdown it is empty;
// after a failed read it holds what was captured so far plus the failure.
HideAllRequestRef CaptureHideAll()
{
    ApplicationCatalogState& state = State();
    auto request = std::make_shared<ApplicationHideAllRequest>();
    ++state.mHideAllSequence;
    // The token ties visibility checks and failures back to this request. Sequence number 3 gives
    // hideall:3.
    request->Token = QStringLiteral("hideall:") + QString::number(state.mHideAllSequence);
    if (state.mShuttingDown) {
        return request;
    }
    try {
        qint64 ownPid = 0;
        CaptureOwn(request, ownPid);
        CaptureOthers(request, ownPid);
    } catch (const std::exception& exception) {
        request->Failures.append(QStringLiteral("The running application list could not be read. ")
                                 + Message(exception));
    }
    return request;
}

// Takes a snapshot of one running instance, or gives none when it has ended or cannot be named by
// a path or as an unmatched program.
ApplicationEntryRef CaptureHideAllEntry(const RunningRef& application)
{
    if (!application || application->IsTerminated()) {
        return nullptr;
    }
    auto entry = std::make_shared<ApplicationEntry>();
    entry->BundlePath = RawHideAllPath(application);
    if (!entry->BundlePath.startsWith(QLatin1Char('/'))) {
        // A program without a desktop entry (started from a terminal) is
        // still an application here, named by its process and start alone.
        if (!IsUnmatched(application)) {
            return nullptr;
        }
        entry->BundlePath.clear();
    }
    entry->BundleIdentifier = application->BundleIdentifier();
    entry->ProcessID = application->ProcessIdentifier();
    entry->LaunchToken = LaunchTokenFor(application);
    // The title is used in failure messages, so a nameless process 4321 becomes Application 4321.
    entry->Title = application->LocalizedName().isEmpty()
                       ? QStringLiteral("Application ") + QString::number(entry->ProcessID)
                       : application->LocalizedName();
    entry->NativeApplication = application;
    entry->IsRunning = true;
    entry->IsHidden = application->IsHidden();
    entry->IsActive = application->IsActive();
    // The launch token is part of the identity because a process number can be reused after its
    // process has ended.
    entry->StableID = QStringLiteral("hideall:") + QString::number(entry->ProcessID) + QLatin1Char(':')
                      + entry->LaunchToken;
    return entry;
}

// Gives a path only for a valid URL of a local file. Callers take the empty result as the sign of
// a program without a usable desktop entry.
QString RawHideAllPath(const RunningRef& application)
{
    if (!application) {
        return QString();
    }
    const QString text = BundleURLForRunning(application);
    if (text.isEmpty()) {
        return QString();
    }
    const QUrl url(text);
    if (!url.isValid() || !url.isLocalFile()) {
        return QString();
    }
    return url.toLocalFile();
}

// Looks the process up afresh and accepts it only if identifier, launch token and path still agree
// with the capture. This rejects a different program that has received the same process number.
ApplicationEntryRef CanonicalHideAllEntry(const ApplicationEntryRef& entry)
{
    if (!entry || !entry->NativeApplication || entry->ProcessID < 1 || entry->LaunchToken.isEmpty()
        || entry->NativeApplication->IsTerminated()) {
        return nullptr;
    }
    // Without a path there is nothing to compare or resolve, so the process itself is validated
    // and the copy keeps its empty path.
    if (entry->BundlePath.isEmpty()) {
        return ValidateUnmatchedRunning(entry) ? entry->Copy() : nullptr;
    }
    const RunningRef live = FreshInstance(entry->ProcessID);
    if (!live || live->IsTerminated() || !TextValues::SameText(live->BundleIdentifier(), entry->BundleIdentifier)
        || !TextValues::SameText(LaunchTokenFor(live), entry->LaunchToken)
        || !SamePath(RawHideAllPath(live), entry->BundlePath)) {
        return nullptr;
    }
    const QString file = FileForBundleURL(BundleURLForRunning(live));
    if (file.isEmpty()) {
        return nullptr;
    }
    // The change is made on a copy; the captured entry keeps the path it was found with.
    ApplicationEntryRef canonical = entry->Copy();
    canonical->BundlePath = file;
    return canonical;
}

// Gives the live instance to act on, or none if the entry no longer describes it.
RunningRef ValidateHideAllRunning(const ApplicationEntryRef& entry)
{
    if (!entry || entry->IsFolder || entry->IsSeparator || !entry->IsRunning || entry->ProcessID < 1
        || entry->LaunchToken.isEmpty() || !entry->NativeApplication || entry->NativeApplication->IsTerminated()) {
        return nullptr;
    }
    const RunningRef own = Platform::TheWorkspace().CurrentApplication();
    // The program's own process is checked here directly and returned without the test for the
    // Regular policy that other applications must pass below.
    if (own && own->ProcessIdentifier() == entry->ProcessID) {
        if (own->IsTerminated() || !SamePath(PathForURL(BundleURLForRunning(own)), entry->BundlePath)
            || !TextValues::SameText(LaunchTokenFor(own), entry->LaunchToken)
            || !TextValues::SameText(own->BundleIdentifier(), entry->BundleIdentifier)) {
            return nullptr;
        }
        return own;
    }
    const RunningRef live = entry->BundlePath.isEmpty() ? ValidateUnmatchedRunning(entry) : ValidateRunning(entry);
    if (!live || live->Policy() != Platform::ActivationPolicy::Regular) {
        return nullptr;
    }
    return live;
}

// Dispatches a captured request once; a second call with the same request does nothing. Instances
// that have quit or changed since the capture are passed over without a failure.
void HideAll(const HideAllRequestRef& request)
{
    ApplicationCatalogState& state = State();
    if (!request || state.mShuttingDown || request->Dispatched) {
        return;
    }
    request->Dispatched = true;
    // This must come before the first hide, because RecordHideAllFailure finds the request by
    // searching this list for its token.
    state.mHideAllRequests.append(request);
    const QString saved = LastError();
    // Checking instances can change the last error. The destructor puts the earlier text back
    // however the function is left, so these checks do not pass for the result of another action.
    struct Restore {
        QString Text;
        ~Restore() { SetLastError(Text); }
    } restore{saved};
    for (const ApplicationEntryRef& captured : request->Applications) {
        try {
            ApplicationEntryRef canonical;
            const RunningRef live = LiveCanonical(captured, canonical);
            // Policy and shell are tested again, since either may have changed between capture and
            // dispatch.
            if (live && live->Policy() == Platform::ActivationPolicy::Regular
                && !IsDesktopShell(live->BundleIdentifier())) {
                RequestVisibilityChange(canonical, live, true, request->Token);
            }
        } catch (const std::exception& exception) {
            RecordHideAllFailure(request->Token,
                                 captured->Title + QStringLiteral(" could not be hidden. ") + Message(exception));
        }
    }
    try {
        if (request->OwnApplication) {
            ApplicationEntryRef canonical;
            if (const RunningRef live = LiveCanonical(request->OwnApplication, canonical)) {
                RequestVisibilityChange(canonical, live, true, request->Token);
            }
        } else if (const RunningRef own = Platform::TheWorkspace().CurrentApplication();
                   own && RawHideAllPath(own).isEmpty()) {
            Platform::Applications().Hide(*own);
        }
    } catch (const std::exception& exception) {
        RecordHideAllFailure(request->Token,
                             QStringLiteral("Vantrel's windows could not be hidden. ") + Message(exception));
    }
    if (request->ShellApplication) {
        try {
            DispatchShell(request);
        } catch (const std::exception& exception) {
            RecordHideAllFailure(request->Token,
                                 QStringLiteral("The file manager could not be shown. ") + Message(exception));
        }
    }
    // Scheduled even when nothing was left to hide, so that failures from the capture are still
    // reported and the request is removed.
    ScheduleHideAllCheck(1);
}

// Adds a message to the request with this token. A repeated message is kept once, and an unknown
// token is ignored, for example when its request has already been reported.
void RecordHideAllFailure(const QString& token, const QString& message)
{
    if (message.isEmpty()) {
        return;
    }
    for (const HideAllRequestRef& request : State().mHideAllRequests) {
        if (request && TextValues::SameText(request->Token, token)) {
            if (!request->Failures.contains(message)) {
                request->Failures.append(message);
            }
            return;
        }
    }
}

QString HideAllReport(const QStringList& failures)
{
    QStringList lines{QStringLiteral("Hide All could not finish completely.")};
    for (qsizetype i = 0; i < failures.size() && i < kReportLines; ++i) {
        lines.append(QStringLiteral("• ") + failures.at(i));
    }
    if (failures.size() > kReportLines) {
        lines.append(QString::number(failures.size() - kReportLines) + QStringLiteral(" additional issues."));
    }
    return lines.join(QLatin1Char('\n'));
}

// Closes the requests that have nothing left to wait for. A request stays listed while its
// activation is pending or a visibility check still carries its token, and the check then runs
// again in 50 ms.
void CheckHideAllRequests()
{
    ApplicationCatalogState& state = State();
    if (state.mShuttingDown) {
        return;
    }
    if (MenuIsTracking()) {
        ScheduleHideAllCheck(50);
        return;
    }
    // Backwards, because finished requests are removed during the loop.
    for (qsizetype i = state.mHideAllRequests.size() - 1; i >= 0; --i) {
        const HideAllRequestRef request = state.mHideAllRequests.at(i);
        const QString saved = LastError();
        if (request->ShellActivationPending) {
            try {
                const RunningRef live = ValidateHideAllRunning(request->ShellApplication);
                // A file manager that has quit ends the wait as quietly as one that became active.
                if (!live || live->IsActive()) {
                    request->ShellActivationPending = false;
                } else if (ActionSeconds() >= request->ShellActivationDeadline) {
                    request->ShellActivationPending = false;
                    RecordHideAllFailure(request->Token, QStringLiteral("The file manager could not be made active."));
                }
            } catch (const std::exception& exception) {
                // Cleared here too, otherwise an exception on each pass would keep the request
                // open without end.
                request->ShellActivationPending = false;
                RecordHideAllFailure(request->Token,
                                     QStringLiteral("The file manager's activation could not be checked. ")
                                         + Message(exception));
            }
        }
        // The validation above can leave its own error text behind.
        SetLastError(saved);
        bool busy = request->ShellActivationPending;
        for (const QString& group : state.mVisibilityGroups) {
            busy = busy || TextValues::SameText(group, request->Token);
        }
        if (busy) {
            continue;
        }
        if (!request->Failures.isEmpty()) {
            // The whole report is one item in the shared error list, so ShowLaunchErrors presents
            // it as one message.
            state.mLaunchErrors.append(HideAllReport(request->Failures));
        }
        state.mHideAllRequests.removeAt(i);
    }
    if (!state.mHideAllRequests.isEmpty()) {
        ScheduleHideAllCheck(50);
    }
    if (!state.mLaunchErrors.isEmpty()) {
        DeferredCalls::CallLater(kShowLaunchErrorsCall, 1, [] { ShowLaunchErrors(); });
    }
}

// Ends only the wait for the file manager and records no failure. The requests stay listed, and
// their visibility checks still run to the end.
void CancelHideAllActivation()
{
    for (const HideAllRequestRef& request : State().mHideAllRequests) {
        if (request) {
            request->ShellActivationPending = false;
        }
    }
}

} // namespace ApplicationCatalog
