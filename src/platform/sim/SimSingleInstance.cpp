/*
 * Register answers from the scripted state, and only a First claim stores the handler that Reopen
 * calls until Close drops it.
 */
#include "platform/sim/SimSingleInstance.h"

namespace Platform::Sim {

SingleInstance::Claim SimSingleInstance::Register(std::function<void()> onReopen, QString& error)
{
    // A failure takes precedence over another running copy when both are set.
    if (!mFailure.isEmpty()) {
        error = mFailure;
        return Claim::Failed;
    }
    if (mOtherCopy) {
        return Claim::Forwarded;
    }
    mHeld = true;
    mOnReopen = std::move(onReopen);
    return Claim::First;
}

void SimSingleInstance::Close()
{
    ++mCloseCount;
    mHeld = false;
    mOnReopen = nullptr;
}

bool SimSingleInstance::Reopen()
{
    if (!mHeld || !mOnReopen) {
        return false;
    }
    mOnReopen();
    return true;
}

} // namespace Platform::Sim
