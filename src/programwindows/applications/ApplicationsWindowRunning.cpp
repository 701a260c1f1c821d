#include "programwindows/applications/ApplicationsWindow.h"

#include "foundation/DeferredCalls.h"
#include "platform/Workspace.h"

#include <QPointer>

namespace {

const QString kFollowRunningApplications = QStringLiteral("FollowRunningApplications");

} // namespace

void ApplicationsWindow::FollowRunningApplications(bool follow)
{
    if (!follow) {
        // A workspace installed since then never saw this registration.
        if (mWorkspaceObserver != 0 && Platform::ServiceSlot<Platform::Workspace>::IsInstalled()
            && &Platform::TheWorkspace() == mObservedWorkspace) {
            Platform::TheWorkspace().RemoveObserver(mWorkspaceObserver);
        }
        mWorkspaceObserver = 0;
        mObservedWorkspace = nullptr;
        return;
    }
    if (mWorkspaceObserver != 0 || !Platform::ServiceSlot<Platform::Workspace>::IsInstalled()) {
        return;
    }
    QPointer<ApplicationsWindow> self(this);
    mWorkspaceObserver = Platform::TheWorkspace().AddObserver(
        [self](Platform::WorkspaceEvent, const Platform::Workspace::RunningApplicationRef&) {
            if (self) {
                // After the catalogue has heard of it too, and once for a burst.
                DeferredCalls::CallLater(self.data(), kFollowRunningApplications, 1, [self] {
                    if (self) {
                        self->RunningApplicationsChanged();
                    }
                });
            }
        });
    mObservedWorkspace = mWorkspaceObserver != 0 ? &Platform::TheWorkspace() : nullptr;
}

void ApplicationsWindow::RunningApplicationsChanged()
{
    if (mClosing || !mReady) {
        return;
    }
    if (mChoosing || mReorderRequested) {
        // The chooser or a drag's commit first; the statuses a moment later.
        DeferredCalls::CallLater(this, kFollowRunningApplications, 100, [this] { RunningApplicationsChanged(); });
        return;
    }
    ReloadApplications(QString());
}
