/*
 * Counts each call, then replays what the test scripted; registering and unregistering share Run
 * and differ only in their outcome.
 */
#include "platform/sim/SimLoginItem.h"

#include <stdexcept>

namespace Platform::Sim {

SimLoginItem::SimLoginItem()
{
    // A default Outcome keeps the status, so the ordinary transitions are set here; a scripted
    // outcome replaces them whole.
    mRegister.StatusAfter = kEnabled;
    mUnregister.StatusAfter = kNotRegistered;
}

bool SimLoginItem::ReadStatus(qint64& status, QString& error)
{
    ++mStatusReads;
    if (mStatusReadError) {
        error = *mStatusReadError;
        return false;
    }
    status = mStatus;
    return true;
}

bool SimLoginItem::Run(const Outcome& outcome, QString& error)
{
    // Throwing comes first and leaves the status as it was, while a plain failure can still change
    // it.
    if (outcome.Throw) {
        throw std::runtime_error(outcome.Throw->toStdString());
    }
    if (outcome.StatusAfter) {
        mStatus = *outcome.StatusAfter;
    }
    if (!outcome.Ok) {
        error = outcome.Error;
    }
    return outcome.Ok;
}

bool SimLoginItem::Register(QString& error)
{
    ++mRegisterCalls;
    return Run(mRegister, error);
}

bool SimLoginItem::Unregister(QString& error)
{
    ++mUnregisterCalls;
    return Run(mUnregister, error);
}

bool SimLoginItem::OpenSettings(QString& error)
{
    ++mOpenSettingsCalls;
    if (mOpenSettingsError) {
        error = *mOpenSettingsError;
        return false;
    }
    return true;
}

} // namespace Platform::Sim
