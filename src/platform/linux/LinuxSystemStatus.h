#pragma once

#include "platform/SystemStatus.h"

namespace Platform::Linux {

// The root file system as the boot volume, the executable as the kernel
// reports it, and the network through the desktop's network monitor, or,
// when none answers, any interface that is up and not a loopback.
class LinuxSystemStatus final : public SystemStatus {
public:
    qint64 BootVolumeFreeBytes() override;
    QString BootVolumeName() override;
    QString ExecutablePath() override;
    bool IsNetworkConnected() override;

    // The interface test alone.
    static bool AnyInterfaceUp();

private:
    bool mMonitorTried = false;
};

} // namespace Platform::Linux
