#pragma once

#include "platform/ServiceSlot.h"

#include <QString>

namespace Platform {

// What start-up and the update check read about the machine's state. Main
// thread only.
class SystemStatus {
public:
    virtual ~SystemStatus() = default;

    // Bytes the user may still write on the volume that holds the system;
    // -1 when it cannot be read.
    virtual qint64 BootVolumeFreeBytes() = 0;
    // That volume's name as the desktop shows it.
    virtual QString BootVolumeName() = 0;

    // The program's executable file; empty when it cannot be found.
    virtual QString ExecutablePath() = 0;

    // Whether the machine is connected to a network.
    virtual bool IsNetworkConnected() = 0;
};

inline SystemStatus& Status()
{
    return ServiceSlot<SystemStatus>::Get();
}

} // namespace Platform
