#pragma once

#include "platform/SystemStatus.h"

#include <optional>

namespace Platform::Linux {

// The root file system as the boot volume, the executable as the kernel
// reports it, and the network through NetworkManager's state over D-Bus, or,
// when it does not answer, any interface that is up and not a loopback.
// Asked directly rather than through a network-information plugin, which
// would load GIO's network monitor into the tray program for good.
class LinuxSystemStatus final : public SystemStatus {
public:
    qint64 BootVolumeFreeBytes() override;
    QString BootVolumeName() override;
    QString ExecutablePath() override;
    bool IsNetworkConnected() override;

    // The interface test alone.
    static bool AnyInterfaceUp();

    // What NetworkManager's state number says: online, offline, or nothing
    // (connecting, unknown, no answer).
    static std::optional<bool> ConnectedByState(uint state);
};

} // namespace Platform::Linux
