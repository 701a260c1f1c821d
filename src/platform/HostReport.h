#pragma once

#include "platform/ServiceSlot.h"

#include <QString>
#include <QStringList>

namespace Platform {

// Memory of the whole machine, as the kernel counts it.
struct HostMemoryFacts {
    double PhysicalBytes = 0;
    double AvailableBytes = 0;
    qint64 PageSize = 4096;
    qint64 FreePages = 0;
    qint64 InactivePages = 0;
    qint64 ActivePages = 0;
    // Pages the kernel keeps for itself and cannot give back.
    qint64 WiredPages = 0;
};

// Memory of the running program.
struct ProcessMemoryFacts {
    double ResidentBytes = 0;
    double VirtualBytes = 0;
    // Major page faults: pages read back in from disk.
    double PageIns = 0;
    qint64 MaxResidentBytes = 0;
    // Bytes the program's heap hands out now.
    double HeapBytesInUse = 0;
    // Kernel objects the program holds open (file descriptors).
    qint64 OpenObjectCount = 0;
};

struct NetworkInterfaceFacts {
    QString IPAddress;
    QString MACAddress;
    QString SubnetMask;
};

// What the system report reads about the machine, its user and the running
// program. Every call reads afresh; safe from any thread.
class HostReport {
public:
    virtual ~HostReport() = default;

    virtual QString ComputerName() const = 0;
    // The user's full name as the account gives it; empty when none.
    virtual QString FullUserName() const = 0;
    virtual QString CommandLine() const = 0;
    // The machine's model as its firmware names it.
    virtual QString ModelIdentifier() const = 0;
    // The firmware's hardware UUID; empty when the system keeps it from users.
    virtual QString HardwareUUID() const = 0;
    virtual QString MachineID() const = 0;
    virtual QString CPUBrand() const = 0;
    virtual int ProcessorCount() const = 0;
    // The hardware address of the first interface that has one.
    virtual QString PrimaryMACAddress() const = 0;
    // Free bytes of the volume that holds the system; -1 when unknown.
    virtual qint64 StartupVolumeFreeBytes() const = 0;
    // The folder where the user's programs keep their data.
    virtual QString UserLibraryFolder() const = 0;
    // The program's executable; empty when it cannot be found.
    virtual QString ExecutablePath() const = 0;

    virtual HostMemoryFacts Memory() const = 0;
    virtual ProcessMemoryFacts OwnMemory() const = 0;

    virtual int NetworkInterfaceCount() const = 0;
    // False for an index that is not there (the list may have changed since
    // it was counted).
    virtual bool NetworkInterface(int index, NetworkInterfaceFacts& facts) const = 0;
    // Every IPv4 and IPv6 address of every interface, the loopback's too,
    // as text; an interface may have several.
    virtual QStringList InternetAddresses() const = 0;
};

inline HostReport& Host()
{
    return ServiceSlot<HostReport>::Get();
}

} // namespace Platform
