#pragma once

#include "platform/HostReport.h"

namespace Platform::Linux {

// Reads /proc, /sys/class/dmi, /etc and the network interfaces the kernel
// lists; the account's full name from the password database.
class LinuxHostReport final : public HostReport {
public:
    QString ComputerName() const override;
    QString FullUserName() const override;
    QString CommandLine() const override;
    QString ModelIdentifier() const override;
    QString HardwareUUID() const override;
    QString MachineID() const override;
    QString CPUBrand() const override;
    int ProcessorCount() const override;
    QString PrimaryMACAddress() const override;
    qint64 StartupVolumeFreeBytes() const override;
    QString UserLibraryFolder() const override;
    QString ExecutablePath() const override;
    HostMemoryFacts Memory() const override;
    ProcessMemoryFacts OwnMemory() const override;
    int NetworkInterfaceCount() const override;
    bool NetworkInterface(int index, NetworkInterfaceFacts& facts) const override;
    QStringList InternetAddresses() const override;
};

} // namespace Platform::Linux
