/*
 * Registers one callback with the platform workspace that marks the catalogue as changed, and
 * withdraws it on Unregister or destruction.
 */
#include "catalog/ApplicationWorkspaceObserver.h"

#include "catalog/ApplicationCatalog.h"
#include "platform/Workspace.h"

ApplicationWorkspaceObserver::~ApplicationWorkspaceObserver()
{
    Unregister();
}

bool ApplicationWorkspaceObserver::Register()
{
    // Zero means not registered, so a repeated call keeps the first registration and a failed one
    // can be tried again.
    if (mRegistration == 0) {
        mRegistration = Platform::TheWorkspace().AddObserver(
            [](Platform::WorkspaceEvent, const Platform::Workspace::RunningApplicationRef&) {
                ApplicationCatalog::NoteWorkspaceChange();
            });
        // Kept for comparing addresses only; Unregister never reads through it.
        mWorkspace = &Platform::TheWorkspace();
    }
    return mRegistration != 0;
}

void ApplicationWorkspaceObserver::Unregister()
{
    // A workspace installed since then never saw this registration.
    if (mRegistration != 0 && Platform::ServiceSlot<Platform::Workspace>::IsInstalled()
        && &Platform::TheWorkspace() == mWorkspace) {
        Platform::TheWorkspace().RemoveObserver(mRegistration);
    }
    mRegistration = 0;
    mWorkspace = nullptr;
}
