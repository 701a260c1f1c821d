/*
 * Holds the catalogue's single state object and its life cycle. Initialize loads the menu and
 * registers the workspace observer; from then on workspace events raise the revision and wake
 * pending visibility checks, until Shutdown cancels the deferred calls and drops their queues.
 * Failures from the rest of the catalogue pass through Fail into the same state, where the next
 * sentence replaces the last.
 */
#include "catalog/ApplicationCatalog.h"

#include "catalog/ApplicationCatalogDeferredActions.h"
#include "catalog/ApplicationCatalogState.h"
#include "catalog/ApplicationWorkspaceObserver.h"
#include "core/DebugLog.h"
#include "foundation/DeferredCalls.h"
#include "foundation/InvalidArgumentException.h"

#include <QUuid>

#include <cstring>

namespace ApplicationCatalog {

ApplicationCatalogState& State()
{
    static ApplicationCatalogState state;
    return state;
}

QString LastError()
{
    return State().LastError;
}

void SetLastError(const QString& sentence)
{
    State().LastError = sentence;
}

qint64 Revision()
{
    return State().Revision;
}

void Initialize()
{
    ApplicationCatalogState& state = State();
    state.mShuttingDown = false;
    if (!state.mLoaded) {
        Load();
    }
    if (!state.mLaunching) {
        state.mLaunching = QVariantMap();
    }
    // An observer is kept only once registered, so after a failed attempt a later Initialize tries
    // again.
    if (!state.mObserver) {
        auto observer = std::make_shared<ApplicationWorkspaceObserver>();
        // A desktop without notifications leaves the catalogue without them.
        if (observer->Register()) {
            state.mObserver = observer;
        }
    }
}

void Shutdown()
{
    ApplicationCatalogState& state = State();
    // Set before anything is torn down, so that a workspace change arriving from here on neither
    // raises the revision nor schedules a new check. The loaded flag is left alone, so a later
    // Initialize keeps the lists instead of reading them again.
    state.mShuttingDown = true;
    DeferredCalls::Cancel(kCheckHideAllRequestsCall);
    state.mHideAllRequests.clear();
    state.mVisibilityGroups.clear();
    DeferredCalls::Cancel(kCheckPendingVisibilityCall);
    state.mVisibilityEntries.clear();
    state.mVisibilityTargets.clear();
    state.mVisibilityDeadlines.clear();
    DeferredCalls::Cancel(kPollRelaunchesCall);
    DeferredCalls::Cancel(kShowLaunchErrorsCall);
    state.mRelaunchEntries.clear();
    state.mRelaunchDeadlines.clear();
    if (state.mObserver) {
        state.mObserver->Unregister();
    }
    state.mObserver.reset();
}

void NoteWorkspaceChange()
{
    ApplicationCatalogState& state = State();
    if (state.mShuttingDown) {
        return;
    }
    ++state.Revision;
    // The check is deferred rather than run inside the notification, and only while some hide or
    // show still awaits its result.
    if (!state.mVisibilityEntries.isEmpty()) {
        DeferredCalls::CallLater(kCheckPendingVisibilityCall, 1, [] { CheckPendingVisibility(); });
    }
}

void Fail(const QString& message)
{
    State().LastError = message;
    DebugLogging::LogDebugLine(QStringLiteral("Vantrel: ") + message);
}

void InvalidRecord(const QString& message)
{
    throw InvalidArgumentException(message);
}

QString NewUniqueText()
{
    // The upper-case form without braces, written in place: an import makes
    // one for each of its items.
    const QUuid uuid = QUuid::createUuid();
    // The numeric fields go in highest byte first, whatever the machine's byte order: a data1 of
    // 0x12345678 becomes 12 34 56 78.
    uchar bytes[16];
    for (int i = 0; i < 4; ++i) {
        bytes[i] = uchar(uuid.data1 >> (24 - 8 * i));
    }
    bytes[4] = uchar(uuid.data2 >> 8);
    bytes[5] = uchar(uuid.data2);
    bytes[6] = uchar(uuid.data3 >> 8);
    bytes[7] = uchar(uuid.data3);
    std::memcpy(bytes + 8, uuid.data4, 8);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    QString text(36, Qt::Uninitialized);
    QChar* out = text.data();
    for (int i = 0; i < 16; ++i) {
        // Hyphens precede bytes 4, 6, 8 and 10, which gives groups of 8, 4, 4, 4 and 12 digits: 32
        // digits and 4 hyphens fill the 36 characters exactly.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            *out++ = QLatin1Char('-');
        }
        *out++ = QLatin1Char(kDigits[bytes[i] >> 4]);
        *out++ = QLatin1Char(kDigits[bytes[i] & 0xF]);
    }
    return text;
}

} // namespace ApplicationCatalog
