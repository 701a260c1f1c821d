/*
 * Logs each panel request, then returns the oldest queued answer.
 */
#include "platform/sim/SimFileDialogs.h"

namespace Platform::Sim {

QStringList SimFileDialogs::RunOpenPanel(const OpenPanelRequest& request)
{
    mOpenRequests.append(request);
    if (mWhileOpen) {
        // What happens while the user looks at the panel.
        const auto whileOpen = std::move(mWhileOpen);
        // Cleared before the call, so a panel opened by the action does not run it again.
        mWhileOpen = nullptr;
        whileOpen();
    }
    // Taken after the action has run, so the action can still queue this answer.
    return mOpenAnswers.isEmpty() ? QStringList() : mOpenAnswers.dequeue();
}

QString SimFileDialogs::RunSavePanel(const SavePanelRequest& request)
{
    mSaveRequests.append(request);
    return mSaveAnswers.isEmpty() ? QString() : mSaveAnswers.dequeue();
}

} // namespace Platform::Sim
