#pragma once

// Passes every workspace event (launched, terminated, activated, hidden,
// shown, woke) on to the catalogue, whatever it says.
class ApplicationWorkspaceObserver {
public:
    ApplicationWorkspaceObserver() = default;
    ~ApplicationWorkspaceObserver();
    ApplicationWorkspaceObserver(const ApplicationWorkspaceObserver&) = delete;
    ApplicationWorkspaceObserver& operator=(const ApplicationWorkspaceObserver&) = delete;

    // False when the workspace gives no notifications.
    bool Register();
    void Unregister();

private:
    int mRegistration = 0;
    const void* mWorkspace = nullptr; // the one registered with
};
