/*
 * Stores and copies the script under a lock and answers the interface queries from such copies.
 */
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
    // One copy serves both the range check and the access, so a script swapped in between cannot
    // make the index invalid.
    const Script script = Current();
    // With three interfaces and InterfacesReachable at 2, index 2 fails.
    if (index < 0 || index >= script.Interfaces.size() || index >= script.InterfacesReachable) {
        return false;
    }
    facts = script.Interfaces.at(index);
    return true;
}

QStringList SimHostReport::InternetAddresses() const
{
    QStringList addresses;
    for (const NetworkInterfaceFacts& facts : Current().Interfaces) {
        if (!facts.IPAddress.isEmpty()) {
            addresses << facts.IPAddress;
        }
    }
    return addresses;
}

} // namespace Platform::Sim
