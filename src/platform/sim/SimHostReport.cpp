#include "platform/sim/SimHostReport.h"

#include <QMutexLocker>

namespace Platform::Sim {

void SimHostReport::SetScript(const Script& script)
{
    QMutexLocker lock(&mMutex);
    mScript = script;
}

SimHostReport::Script SimHostReport::Current() const
{
    QMutexLocker lock(&mMutex);
    return mScript;
}

bool SimHostReport::NetworkInterface(int index, NetworkInterfaceFacts& facts) const
{
    const Script script = Current();
    if (index < 0 || index >= script.Interfaces.size() || index >= script.InterfacesReachable) {
        return false;
    }
    facts = script.Interfaces.at(index);
    return true;
}

} // namespace Platform::Sim
