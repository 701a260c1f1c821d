#include "platform/linux/LinuxHostReport.h"

#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QStandardPaths>
#include <QStorageInfo>

#include <malloc.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <vector>

namespace Platform::Linux {

namespace {

// A small file of /proc, /sys or /etc, read whole; empty when unreadable.
QByteArray ReadHostFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.read(1 << 20);
}

QString TrimmedHostFile(const QString& path)
{
    return QString::fromUtf8(ReadHostFile(path)).trimmed();
}

// "Key:   1234 kB" lines of /proc/meminfo and /proc/self/status, in bytes.
qint64 KilobyteField(const QByteArray& text, const QByteArray& key)
{
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith(key + ':')) {
            const QList<QByteArray> parts = line.mid(key.size() + 1).simplified().split(' ');
            return parts.value(0).toLongLong() * 1024;
        }
    }
    return 0;
}

// Interfaces as the report lists them: each with its first address.
std::vector<NetworkInterfaceFacts> ListedInterfaces()
{
    std::vector<NetworkInterfaceFacts> list;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        NetworkInterfaceFacts facts;
        facts.MACAddress = nic.hardwareAddress();
        const QList<QNetworkAddressEntry> entries = nic.addressEntries();
        if (!entries.isEmpty()) {
            facts.IPAddress = entries.first().ip().toString();
            facts.SubnetMask = entries.first().netmask().toString();
        }
        list.push_back(facts);
    }
    return list;
}

} // namespace

QString LinuxHostReport::ComputerName() const
{
    return QHostInfo::localHostName();
}

QString LinuxHostReport::FullUserName() const
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_gecos) {
        return {};
    }
    // The first comma-separated field of the comment is the full name.
    return QString::fromUtf8(found->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
}

QString LinuxHostReport::CommandLine() const
{
    QByteArray raw = ReadHostFile(QStringLiteral("/proc/self/cmdline"));
    if (raw.endsWith('\0')) {
        raw.chop(1);
    }
    return QString::fromUtf8(raw.replace('\0', ' '));
}

QString LinuxHostReport::ModelIdentifier() const
{
    const QString vendor = TrimmedHostFile(QStringLiteral("/sys/class/dmi/id/sys_vendor"));
    const QString product = TrimmedHostFile(QStringLiteral("/sys/class/dmi/id/product_name"));
    return (vendor + QLatin1Char(' ') + product).trimmed();
}

QString LinuxHostReport::HardwareUUID() const
{
    return TrimmedHostFile(QStringLiteral("/sys/class/dmi/id/product_uuid"));
}

QString LinuxHostReport::MachineID() const
{
    return TrimmedHostFile(QStringLiteral("/etc/machine-id"));
}

QString LinuxHostReport::CPUBrand() const
{
    const QByteArray info = ReadHostFile(QStringLiteral("/proc/cpuinfo"));
    for (const QByteArray& line : info.split('\n')) {
        if (line.startsWith("model name")) {
            return QString::fromUtf8(line.mid(line.indexOf(':') + 1)).trimmed();
        }
    }
    return {};
}

int LinuxHostReport::ProcessorCount() const
{
    return int(sysconf(_SC_NPROCESSORS_ONLN));
}

QString LinuxHostReport::PrimaryMACAddress() const
{
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        if (!nic.flags().testFlag(QNetworkInterface::IsLoopBack) && !nic.hardwareAddress().isEmpty()) {
            return nic.hardwareAddress();
        }
    }
    return {};
}

qint64 LinuxHostReport::StartupVolumeFreeBytes() const
{
    QStorageInfo root(QStringLiteral("/"));
    return root.isValid() ? root.bytesAvailable() : -1;
}

QString LinuxHostReport::UserLibraryFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString LinuxHostReport::ExecutablePath() const
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

HostMemoryFacts LinuxHostReport::Memory() const
{
    const QByteArray info = ReadHostFile(QStringLiteral("/proc/meminfo"));
    HostMemoryFacts facts;
    facts.PageSize = sysconf(_SC_PAGESIZE);
    const qint64 page = facts.PageSize > 0 ? facts.PageSize : 4096;
    facts.PhysicalBytes = double(KilobyteField(info, "MemTotal"));
    facts.AvailableBytes = double(KilobyteField(info, "MemAvailable"));
    facts.FreePages = KilobyteField(info, "MemFree") / page;
    facts.InactivePages = KilobyteField(info, "Inactive") / page;
    facts.ActivePages = KilobyteField(info, "Active") / page;
    facts.WiredPages = (KilobyteField(info, "Unevictable") + KilobyteField(info, "Mlocked")) / page;
    return facts;
}

ProcessMemoryFacts LinuxHostReport::OwnMemory() const
{
    const QByteArray status = ReadHostFile(QStringLiteral("/proc/self/status"));
    ProcessMemoryFacts facts;
    facts.ResidentBytes = double(KilobyteField(status, "VmRSS"));
    facts.VirtualBytes = double(KilobyteField(status, "VmSize"));
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) {
        facts.PageIns = double(usage.ru_majflt);
        facts.MaxResidentBytes = qint64(usage.ru_maxrss) * 1024;
    }
    const struct mallinfo2 heap = mallinfo2();
    facts.HeapBytesInUse = double(heap.uordblks + heap.hblkhd);
    facts.OpenObjectCount =
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
    return facts;
}

int LinuxHostReport::NetworkInterfaceCount() const
{
    return int(QNetworkInterface::allInterfaces().size());
}

bool LinuxHostReport::NetworkInterface(int index, NetworkInterfaceFacts& facts) const
{
    const std::vector<NetworkInterfaceFacts> list = ListedInterfaces();
    if (index < 0 || size_t(index) >= list.size()) {
        return false;
    }
    facts = list[size_t(index)];
    return true;
}

} // namespace Platform::Linux
