/*
 * Serves host facts from one replaceable script. Each getter goes through Current, which copies
 * the whole script under the mutex, so a getter may run on one thread while a test sets a new
 * script on another. Two getters called in a row can therefore see different scripts; a caller
 * that needs matching values takes one copy from Current.
 */
#pragma once

#include "platform/HostReport.h"

#include <QList>
#include <QMutex>

namespace Platform::Sim {

// A scripted machine for the system report. Interfaces listed past
// InterfacesReachable cannot be fetched, as when the list shrinks while the
// report reads it.
class SimHostReport final : public HostReport {
public:
    // The defaults let a test set only the fields it is about; the executable path and the
    // interface list start empty.
    struct Script {
        QString ComputerName = QStringLiteral("test-host");
        QString FullUserName = QStringLiteral("Test User");
        QString CommandLine = QStringLiteral("vantrel");
        QString ModelIdentifier = QStringLiteral("Sim Machine 1");
        QString HardwareUUID = QStringLiteral("4C4C4544-0000-1000-8000-000000000001");
        QString MachineID = QStringLiteral("0123456789abcdef0123456789abcdef");
        QString CPUBrand = QStringLiteral("Sim CPU @ 2.00GHz");
        int ProcessorCount = 4;
        QString PrimaryMACAddress = QStringLiteral("02:00:00:00:00:01");
        qint64 StartupVolumeFreeBytes = 2000000000;
        QString UserLibraryFolder = QStringLiteral("/home/tester/.local/share");
        QString ExecutablePath;
        HostMemoryFacts Memory;
        ProcessMemoryFacts OwnMemory;
        QList<NetworkInterfaceFacts> Interfaces;
        // About a billion, far beyond a real list, so by default the list size alone limits what
        // can be fetched.
        int InterfacesReachable = 1 << 30;
    };

    void SetScript(const Script& script);
    // Returned by value, as a reference would be read after the lock is gone.
    Script Current() const;

    QString ComputerName() const override { return Current().ComputerName; }
    QString FullUserName() const override { return Current().FullUserName; }
    QString CommandLine() const override { return Current().CommandLine; }
    QString ModelIdentifier() const override { return Current().ModelIdentifier; }
    QString HardwareUUID() const override { return Current().HardwareUUID; }
    QString MachineID() const override { return Current().MachineID; }
    QString CPUBrand() const override { return Current().CPUBrand; }
    int ProcessorCount() const override { return Current().ProcessorCount; }
    QString PrimaryMACAddress() const override { return Current().PrimaryMACAddress; }
    qint64 StartupVolumeFreeBytes() const override { return Current().StartupVolumeFreeBytes; }
    QString UserLibraryFolder() const override { return Current().UserLibraryFolder; }
    QString ExecutablePath() const override { return Current().ExecutablePath; }
    HostMemoryFacts Memory() const override { return Current().Memory; }
    ProcessMemoryFacts OwnMemory() const override { return Current().OwnMemory; }
    // Counts listed interfaces, not reachable ones: a caller can be told 3 and still have index 2
    // refused.
    int NetworkInterfaceCount() const override { return int(Current().Interfaces.size()); }
    bool NetworkInterface(int index, NetworkInterfaceFacts& facts) const override;
    QStringList InternetAddresses() const override;

private:
    // Mutable because the const getters lock it.
    mutable QMutex mMutex;
    Script mScript;
};

} // namespace Platform::Sim
