/*
 * Starts applications asynchronously and reports what went wrong once the answer is in. Launch
 * checks an entry, records a tag under the application's path in the shared state and hands that
 * tag to the platform, whose callback ends in LaunchCompleted. Late failures gather in
 * mLaunchErrors until ShowLaunchErrors empties it, which waits while a menu is tracking.
 * PollRelaunches waits for listed applications to terminate and then sends them through Launch
 * again.
 */
#include "catalog/ApplicationCatalogDeferredActions.h"

#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogActions.h"
#include "catalog/ApplicationCatalogState.h"
#include "foundation/DeferredCalls.h"
#include "platform/ApplicationControl.h"

#include <exception>

namespace ApplicationCatalog {

namespace {

// How long a pending launch blocks another one of the same path. With a start at second 100, a
// request at 129 is dropped, while one at 130 goes ahead because 30 is not below 30.
constexpr double kSameLaunchSeconds = 30;

void ScheduleLaunchErrors()
{
    DeferredCalls::CallLater(kShowLaunchErrorsCall, 1, [] { ShowLaunchErrors(); });
}

} // namespace

// Problems found before or during the request are reported through Fail at once; those that come
// afterwards arrive through LaunchCompleted. A null entry is ignored without a message.
void Launch(const ApplicationEntryRef& entry)
{
    ApplicationCatalogState& state = State();
    if (!entry) {
        return;
    }
    if (entry->IsFolder || entry->IsSeparator) {
        Fail(QStringLiteral("Only applications can be launched with this action."));
        return;
    }
    const QString bundle = ResolveFile(entry);
    if (bundle.isEmpty()) {
        Fail(QStringLiteral("This application is unavailable. Locate it again or remove its menu entry."));
        return;
    }
    const std::optional<Platform::BundleInfo> metadata = EligibleBundleMetadata(bundle);
    if (!metadata) {
        Fail(QStringLiteral("This application has changed or is unavailable. Locate its installed copy again."));
        return;
    }
    // An entry without a stored identifier is accepted as it is. Otherwise a different application
    // that now sits at the same path is refused instead of being opened under the old entry.
    if (!entry->BundleIdentifier.isEmpty() && metadata->Identifier != entry->BundleIdentifier) {
        Fail(QStringLiteral("This application has changed. Locate its installed copy again before opening it."));
        return;
    }
    // The map is optional and must exist before it is dereferenced below.
    if (!state.mLaunching) {
        state.mLaunching = QVariantMap();
    }
    const double now = ActionSeconds();
    // A recent launch that is still pending makes this call return without an error. An older
    // record is replaced further down, and its late callback is then rejected by its token.
    if (state.mLaunching->contains(bundle)) {
        const double started = state.mLaunching->value(bundle).toMap().value(QStringLiteral("started"), 0.0).toDouble();
        if (now - started < kSameLaunchSeconds) {
            return;
        }
    }
    // The new number tells this launch from an earlier one of the same path.
    ++state.mLaunchGeneration;
    QVariantMap tag;
    tag.insert(QStringLiteral("path"), bundle);
    tag.insert(QStringLiteral("token"), state.mLaunchGeneration);
    tag.insert(QStringLiteral("started"), now);
    // Recorded before the request is made, so that the completion finds its tag however soon it
    // comes.
    state.mLaunching->insert(bundle, tag);
    QString error;
    // The callback holds its own copy of the tag because it can run after this function has
    // returned. A process number of zero or less is passed on as no application.
    const bool requested = Platform::Applications().Launch(
        bundle,
        [tag](qint64 pid, const QString& failure) {
            std::shared_ptr<Platform::RunningApplication> application;
            if (pid > 0) {
                application = std::make_shared<Platform::RunningApplication>();
                application->SetProcessIdentifier(pid);
            }
            LaunchCompleted(tag, application, failure);
        },
        error);
    if (!requested) {
        // A request refused on the spot has no completion to wait for. Removing the record lets
        // the user try again without sitting out the 30 seconds.
        state.mLaunching->remove(bundle);
        Fail(QStringLiteral("The application could not be opened. ") + error);
    }
}

// Settles one pending launch. A success leaves no message; an error text takes precedence over a
// missing application.
void LaunchCompleted(const QVariantMap& tag, const std::shared_ptr<Platform::RunningApplication>& application,
                     const QString& error)
{
    ApplicationCatalogState& state = State();
    if (state.mShuttingDown) {
        return;
    }
    const QString path = tag.value(QStringLiteral("path")).toString();
    if (state.mLaunching) {
        if (!state.mLaunching->contains(path)) {
            return;
        }
        // Only the newest launch of a path may settle it. If token 4 was replaced by token 5 after
        // 30 seconds, the callback carrying 4 finds 5 stored and returns, leaving the newer record
        // in place.
        const quint64 stored = state.mLaunching->value(path).toMap().value(QStringLiteral("token"), 0).toULongLong();
        if (stored != tag.value(QStringLiteral("token"), 0).toULongLong()) {
            return;
        }
        state.mLaunching->remove(path);
    }
    // Raised for failures as well as successes, but not for the stale completions turned away
    // above.
    ++state.Revision;
    if (!error.isEmpty()) {
        state.mLaunchErrors.append(QStringLiteral("The application could not be opened. ") + error);
    } else if (!application) {
        state.mLaunchErrors.append(QStringLiteral(
            "Linux did not open the selected application. Please try opening it from the file manager."));
    }
    if (!state.mLaunchErrors.isEmpty()) {
        ScheduleLaunchErrors();
    }
}

void ShowLaunchErrors()
{
    ApplicationCatalogState& state = State();
    if (state.mShuttingDown) {
        return;
    }
    // The messages stay in the list while a menu is open, and the call tries again in 50 ms.
    if (MenuIsTracking()) {
        DeferredCalls::CallLater(kShowLaunchErrorsCall, 50, [] { ShowLaunchErrors(); });
        return;
    }
    // The list is emptied before anything is shown, so a message added during the loop is kept for
    // a later call and does not disturb the iteration.
    const QStringList sentences = std::exchange(state.mLaunchErrors, {});
    for (const QString& sentence : sentences) {
        Fail(sentence);
        ShowActionMessage(sentence);
    }
}

// Entries and deadlines are parallel lists: index i in both belongs to the same relaunch, so they
// must be changed together.
void PollRelaunches()
{
    ApplicationCatalogState& state = State();
    if (state.mShuttingDown) {
        return;
    }
    if (MenuIsTracking()) {
        DeferredCalls::CallLater(kPollRelaunchesCall, 250, [] { PollRelaunches(); });
        return;
    }
    const double now = ActionSeconds();
    // Runs backwards so that removing index i does not shift the entries still to be visited.
    for (qsizetype i = state.mRelaunchEntries.size() - 1; i >= 0; --i) {
        try {
            const ApplicationEntryRef entry = state.mRelaunchEntries.at(i);
            // Termination is tested before the deadline, so an application that quits at the last
            // moment is still relaunched.
            if (entry && entry->NativeApplication && entry->NativeApplication->IsTerminated()) {
                // Taken off the lists before Launch, so that a failed launch is not repeated by
                // the next poll.
                state.mRelaunchEntries.removeAt(i);
                state.mRelaunchDeadlines.removeAt(i);
                // Cleared so that any text found after Launch belongs to this relaunch and not to
                // an earlier action.
                SetLastError(QString());
                try {
                    Launch(entry);
                } catch (const std::exception& exception) {
                    Fail(QStringLiteral("The application could not be relaunched. ")
                         + QString::fromUtf8(exception.what()));
                }
                if (!LastError().isEmpty()) {
                    state.mLaunchErrors.append(LastError());
                    ScheduleLaunchErrors();
                }
            } else if (now >= state.mRelaunchDeadlines.value(i)) {
                state.mRelaunchEntries.removeAt(i);
                state.mRelaunchDeadlines.removeAt(i);
                state.mLaunchErrors.append(
                    (entry ? entry->Title : QString())
                    + QStringLiteral(" has not quit. Relaunch was canceled; the application may be waiting for a "
                                     "document to be saved or closed."));
                ScheduleLaunchErrors();
            }
        } catch (const std::exception& exception) {
            if (i < state.mRelaunchEntries.size()) {
                state.mRelaunchEntries.removeAt(i);
            }
            if (i < state.mRelaunchDeadlines.size()) {
                state.mRelaunchDeadlines.removeAt(i);
            }
            state.mLaunchErrors.append(QStringLiteral("Relaunch could not be completed. ")
                                       + QString::fromUtf8(exception.what()));
            ScheduleLaunchErrors();
        }
    }
    // The poll keeps itself going only while something is left to wait for.
    if (!state.mRelaunchEntries.isEmpty()) {
        DeferredCalls::CallLater(kPollRelaunchesCall, 250, [] { PollRelaunches(); });
    }
}

} // namespace ApplicationCatalog
