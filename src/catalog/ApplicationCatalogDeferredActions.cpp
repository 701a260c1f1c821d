// Stand-ins: launching, verification of hide and show, Hide All and relaunch
// are not built yet. They keep the catalogue's bookkeeping so its callers and
// its shutdown work as they will, and a launch reports that it did not happen.
#include "catalog/ApplicationCatalogDeferredActions.h"

#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogState.h"
#include "foundation/DeferredCalls.h"
#include "windows/messages/MsgBox.h"

#include <QDateTime>

namespace ApplicationCatalog {

void LaunchCompleted(const QVariantMap& tag, const std::shared_ptr<Platform::RunningApplication>& application,
                     const QString& error)
{
    ApplicationCatalogState& state = State();
    if (state.mShuttingDown) {
        return;
    }
    const QString path = tag.value(QStringLiteral("path")).toString();
    if (state.mLaunching && state.mLaunching->contains(path)
        && state.mLaunching->value(path).toMap().value(QStringLiteral("token")) == tag.value(QStringLiteral("token"))) {
        state.mLaunching->remove(path);
    }
    ++state.Revision;
    if (!error.isEmpty()) {
        state.mLaunchErrors.append(QStringLiteral("The application could not be opened. ") + error);
    } else if (!application) {
        state.mLaunchErrors.append(
            QStringLiteral("Linux did not open the selected application. Please try opening it from the file manager."));
    }
    if (!state.mLaunchErrors.isEmpty()) {
        DeferredCalls::CallLater(kShowLaunchErrorsCall, 1, [] { ShowLaunchErrors(); });
    }
}

void Launch(const ApplicationEntryRef& entry)
{
    ApplicationCatalogState& state = State();
    if (!entry) {
        return;
    }
    if (!state.mLaunching) {
        state.mLaunching = QVariantMap();
    }
    ++state.mLaunchGeneration;
    QVariantMap tag;
    tag.insert(QStringLiteral("path"), entry->BundlePath);
    tag.insert(QStringLiteral("token"), state.mLaunchGeneration);
    tag.insert(QStringLiteral("started"), double(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
    state.mLaunching->insert(entry->BundlePath, tag);
    LaunchCompleted(tag, nullptr, QStringLiteral("Opening applications is not available in this version."));
}

void CheckPendingVisibility()
{
}

void CheckHideAllRequests()
{
}

void PollRelaunches()
{
}

void ShowLaunchErrors()
{
    ApplicationCatalogState& state = State();
    if (state.mShuttingDown || state.mLaunchErrors.isEmpty()) {
        return;
    }
    const QString text = state.mLaunchErrors.join(QStringLiteral("\n\n"));
    state.mLaunchErrors.clear();
    CoreBasicUI::MsgBoxBVK(text, false, false);
}

} // namespace ApplicationCatalog
