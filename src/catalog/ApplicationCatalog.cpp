#include "catalog/ApplicationCatalog.h"

#include "catalog/ApplicationCatalogDeferredActions.h"
#include "catalog/ApplicationCatalogState.h"
#include "catalog/ApplicationWorkspaceObserver.h"
#include "core/DebugLog.h"
#include "foundation/DeferredCalls.h"
#include "foundation/InvalidArgumentException.h"

#include <QUuid>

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
    if (!state.mVisibilityEntries.isEmpty()) {
        DeferredCalls::CallLater(kCheckPendingVisibilityCall, 1, [] { CheckPendingVisibility(); });
    }
}

void Fail(const QString& message)
{
    State().LastError = message;
    CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel: ") + message);
}

void InvalidRecord(const QString& message)
{
    throw InvalidArgumentException(message);
}

QString NewUniqueText()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace ApplicationCatalog
