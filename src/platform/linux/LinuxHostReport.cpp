/*
 * Answers questions about the machine, the account and the running process by reading small kernel
 * and system files and by asking libc and Qt. Nothing is cached: each call reads its source again,
 * so two calls may differ. Small helpers read a file whole, pick one field out of it or group the
 * kernel's address list by interface, and the methods shape what these return. A source that
 * cannot be read mostly shows up as an empty string or a zero, not as an error.
 */
#include "platform/linux/LinuxHostReport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QSysInfo>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <malloc.h>
#include <net/if.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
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
    // Reads up to 1 MiB (1 << 20 bytes) without asking for the size first, because files in /proc
    // report a size of 0. Anything beyond that is cut off.
    return file.read(1 << 20);
}

QString TrimmedHostFile(const QString& path)
{
    // These files end in a newline, which trimming removes. An unreadable file gives an empty
    // string.
    return QString::fromUtf8(ReadHostFile(path)).trimmed();
}

// "Key:   1234 kB" lines of /proc/meminfo and /proc/self/status, in bytes.
qint64 KilobyteField(const QByteArray& text, const QByteArray& key)
{
    // The colon is part of the match, so "Active" finds "Active:" and not "Active(anon):". For
    // "MemFree:   1234 kB" the rest simplifies to "1234 kB", the first part is 1234 and the result
    // is 1263616. A missing key gives 0, which cannot be told from a real zero.
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith(key + ':')) {
            const QList<QByteArray> parts = line.mid(key.size() + 1).simplified().split(' ');
            return parts.value(0).toLongLong() * 1024;
        }
    }
    return 0;
}

// An interface as getifaddrs lists it: its hardware address and its first
// internet address with the mask.
struct ListedInterface {
    QString Name;
    bool Loopback = false;
    NetworkInterfaceFacts Facts;
};

QString AddressOf(const sockaddr* address)
{
    // Large enough for the longest IPv6 text, so IPv4 fits too. It starts zeroed, so a null
    // address or another family comes out as an empty string.
    char text[INET6_ADDRSTRLEN] = {};
    if (address && address->sa_family == AF_INET) {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof(text));
    } else if (address && address->sa_family == AF_INET6) {
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof(text));
    }
    return QString::fromLatin1(text);
}

// Interfaces as the report lists them, in the system's order: each with its
// first address. Read with getifaddrs, so the tray program needs no network
// library for it.
std::vector<ListedInterface> ListedInterfaces()
{
    std::vector<ListedInterface> list;
    ifaddrs* entries = nullptr;
    if (::getifaddrs(&entries) != 0) {
        return list;
    }
    // The system lists one entry per address, so an interface can turn up several times: once for
    // its hardware address and once for each internet address. Entries are merged by name, and an
    // interface without any address still gets its place in the list.
    for (const ifaddrs* entry = entries; entry; entry = entry->ifa_next) {
        const QString name = QString::fromLocal8Bit(entry->ifa_name);
        auto found = std::find_if(list.begin(), list.end(), [&](const ListedInterface& i) { return i.Name == name; });
        if (found == list.end()) {
            list.push_back(ListedInterface{name, (entry->ifa_flags & IFF_LOOPBACK) != 0, {}});
            // push_back may move the elements, so the old iterator cannot be used any more.
            found = list.end() - 1;
        }
        const sockaddr* address = entry->ifa_addr;
        if (!address) {
            continue;
        }
        if (address->sa_family == AF_PACKET) {
            const auto* link = reinterpret_cast<const sockaddr_ll*>(address);
            QStringList bytes;
            // sll_addr has room for 8 bytes, while sll_halen is the length the kernel reports; the
            // loop respects both. A byte of 10 is written as "0A".
            for (int i = 0; i < link->sll_halen && i < 8; ++i) {
                bytes.append(QStringLiteral("%1").arg(link->sll_addr[i], 2, 16, QLatin1Char('0')).toUpper());
            }
            found->Facts.MACAddress = bytes.join(QLatin1Char(':'));
        } else if ((address->sa_family == AF_INET || address->sa_family == AF_INET6)
                   && found->Facts.IPAddress.isEmpty()) {
            // The mask comes from the same entry as the address, so the two belong together. Later
            // addresses are skipped because IPAddress is then no longer empty.
            found->Facts.IPAddress = AddressOf(address);
            found->Facts.SubnetMask = AddressOf(entry->ifa_netmask);
        }
    }
    ::freeifaddrs(entries);
    return list;
}

} // namespace

QString LinuxHostReport::ComputerName() const
{
    return QSysInfo::machineHostName();
}

QString LinuxHostReport::FullUserName() const
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives a return value of 0 with a null result, so both are checked.
    // The strings of the entry lie in the local buffer and must be converted before returning.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_gecos) {
        return {};
    }
    // The first comma-separated field of the comment is the full name.
    return QString::fromUtf8(found->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
}

QString LinuxHostReport::CommandLine() const
{
    // The kernel ends each argument with a zero byte. The last one is dropped and the others
    // become spaces, so "app\0-v\0" gives "app -v". An argument that itself holds a space can no
    // longer be told apart.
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
    // Trimming again removes the joining space when either half is empty.
    return (vendor + QLatin1Char(' ') + product).trimmed();
}

QString LinuxHostReport::HardwareUUID() const
{
    // The kernel normally lets only root read this file, so for an ordinary account the result is
    // empty.
    return TrimmedHostFile(QStringLiteral("/sys/class/dmi/id/product_uuid"));
}

QString LinuxHostReport::MachineID() const
{
    return TrimmedHostFile(QStringLiteral("/etc/machine-id"));
}

QString LinuxHostReport::CPUBrand() const
{
    const QByteArray info = ReadHostFile(QStringLiteral("/proc/cpuinfo"));
    // The line is repeated for each processor, and the first one is taken. Some architectures have
    // no such line, and the result is then empty.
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
    for (const ListedInterface& listed : ListedInterfaces()) {
        // The loopback interface reports an address of zeros, and some virtual interfaces have
        // none; neither identifies the machine.
        if (!listed.Loopback && !listed.Facts.MACAddress.isEmpty()) {
            return listed.Facts.MACAddress;
        }
    }
    return {};
}

qint64 LinuxHostReport::StartupVolumeFreeBytes() const
{
    QStorageInfo root(QStringLiteral("/"));
    // Counts the space this user may use, which can be less than the free space because file
    // systems may reserve blocks for root. -1 means unknown, so 0 still means full.
    return root.isValid() ? root.bytesAvailable() : -1;
}

QString LinuxHostReport::UserLibraryFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString LinuxHostReport::ExecutablePath() const
{
    // The link is kept by the kernel, so it does not depend on how the program was started. If the
    // file has been removed since, the target ends in " (deleted)".
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

HostMemoryFacts LinuxHostReport::Memory() const
{
    const QByteArray info = ReadHostFile(QStringLiteral("/proc/meminfo"));
    HostMemoryFacts facts;
    facts.PageSize = sysconf(_SC_PAGESIZE);
    // Keeps the divisions below valid if sysconf fails, while PageSize still reports what it
    // returned. With 4096-byte pages, a MemFree of 8192 kB becomes 2048 pages.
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
        // Linux gives ru_maxrss in kilobytes.
        facts.MaxResidentBytes = qint64(usage.ru_maxrss) * 1024;
    }
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks are mapped on their own and not counted in uordblks, so the two are added.
    facts.HeapBytesInUse = double(heap.uordblks + heap.hblkhd);
    facts.OpenObjectCount =
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
    return facts;
}

int LinuxHostReport::NetworkInterfaceCount() const
{
    return int(ListedInterfaces().size());
}

QStringList LinuxHostReport::InternetAddresses() const
{
    // Walks the entries itself because ListedInterfaces keeps just one address per interface.
    // Loopback addresses are included, and a text already in the list is not added twice.
    QStringList addresses;
    ifaddrs* entries = nullptr;
    if (::getifaddrs(&entries) != 0) {
        return addresses;
    }
    for (const ifaddrs* entry = entries; entry; entry = entry->ifa_next) {
        const sockaddr* address = entry->ifa_addr;
        if (address && (address->sa_family == AF_INET || address->sa_family == AF_INET6)) {
            const QString text = AddressOf(address);
            if (!text.isEmpty() && !addresses.contains(text)) {
                addresses << text;
            }
        }
    }
    ::freeifaddrs(entries);
    return addresses;
}

bool LinuxHostReport::NetworkInterface(int index, NetworkInterfaceFacts& facts) const
{
    // Valid indexes run from 0 to NetworkInterfaceCount() - 1, but the list is read anew here. An
    // interface that came or went since the count can shift the indexes, so callers must check the
    // result. On false, facts is left as it was.
    const std::vector<ListedInterface> list = ListedInterfaces();
    if (index < 0 || size_t(index) >= list.size()) {
        return false;
    }
    facts = list[size_t(index)].Facts;
    return true;
}

} // namespace Platform::Linux
