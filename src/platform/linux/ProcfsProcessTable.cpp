#include "platform/linux/ProcfsProcessTable.h"

#include "platform/linux/ProcProcessFacts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

constexpr quint64 kKernelThreadFlag = 0x00200000; // PF_KTHREAD in the flags of stat
constexpr int kCommandNameLength = 15;            // the kernel's limit, without the NUL
constexpr int kPathBufferSize = 4096;

QByteArray LinkAt(int folder, const char* name)
{
    char buffer[kPathBufferSize];
    const ssize_t count = ::readlinkat(folder, name, buffer, sizeof(buffer));
    if (count <= 0 || count >= kPathBufferSize || buffer[0] != '/') {
        return {};
    }
    return QByteArray(buffer, count);
}

double ClockSeconds(clockid_t clock)
{
    timespec now{};
    ::clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

quint64 ClockNanoseconds(clockid_t clock)
{
    timespec now{};
    ::clock_gettime(clock, &now);
    return static_cast<quint64>(now.tv_sec) * 1000000000ULL + static_cast<quint64>(now.tv_nsec);
}

// The unsigned number at the start of text, stepping over it.
bool TakeNumber(const char*& at, const char* end, quint64& value)
{
    while (at < end && *at == ' ') {
        ++at;
    }
    if (at >= end || *at < '0' || *at > '9') {
        // Signed fields (priority, nice) are skipped as words.
        if (at < end && *at == '-') {
            ++at;
            return TakeNumber(at, end, value);
        }
        return false;
    }
    value = 0;
    while (at < end && *at >= '0' && *at <= '9') {
        value = value * 10 + static_cast<quint64>(*at - '0');
        ++at;
    }
    return true;
}

// The digits at the start of a NUL-ended text, stepping over them; false
// when there are none.
inline bool TakeStatNumber(const char*& at, quint64& value)
{
    if (static_cast<unsigned char>(*at - '0') > 9) {
        return false;
    }
    value = 0;
    for (unsigned digit; (digit = static_cast<unsigned char>(*at - '0')) <= 9; ++at) {
        value = value * 10 + digit;
    }
    return true;
}

// The four numbers behind the label of a "Uid:" or "Gid:" line.
bool IdNumbers(const char* at, const char* end, quint64 (&ids)[4])
{
    for (quint64& id : ids) {
        while (at < end && (*at == '\t' || *at == ' ')) {
            ++at;
        }
        if (!TakeNumber(at, end, id)) {
            return false;
        }
    }
    return true;
}

// Whether a "CapEff:" line's mask holds any capability; none when the mask
// is empty, which must not pass for holding none.
std::optional<bool> CapabilityMask(const char* at, const char* end)
{
    bool digits = false;
    for (; at < end && *at != '\n'; ++at) {
        if (*at == '\t' || *at == ' ') {
            continue;
        }
        digits = true;
        if (*at != '0') {
            return true;
        }
    }
    return digits ? std::optional<bool>(false) : std::nullopt;
}

bool StartsWith(const char* at, const char* end, const char* label, size_t length)
{
    return static_cast<size_t>(end - at) >= length && std::memcmp(at, label, length) == 0;
}

// The lines of a status file a reading needs.
struct StatusLines {
    quint64 Uids[4] = {};
    quint64 Gids[4] = {};
    bool HasIds = false;
    std::optional<bool> Capabilities;
};

// Walks status line by line and stops once the ids and the effective
// capabilities are read; only the first line of each label counts.
void ParseStatusLines(const char* at, const char* end, StatusLines& lines)
{
    static constexpr char kUid[] = "Uid:";
    static constexpr char kGid[] = "Gid:";
    static constexpr char kCapEff[] = "CapEff:";
    bool uids = false;
    bool gids = false;
    bool capabilities = false;
    bool uidsRead = false;
    bool gidsRead = false;
    // The first line is the name, which may start like any label.
    const char* line = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
    while (line && !(uids && gids && capabilities)) {
        ++line;
        if (!uids && StartsWith(line, end, kUid, sizeof(kUid) - 1)) {
            uids = true;
            uidsRead = IdNumbers(line + sizeof(kUid) - 1, end, lines.Uids);
        } else if (!gids && StartsWith(line, end, kGid, sizeof(kGid) - 1)) {
            gids = true;
            gidsRead = IdNumbers(line + sizeof(kGid) - 1, end, lines.Gids);
        } else if (!capabilities && StartsWith(line, end, kCapEff, sizeof(kCapEff) - 1)) {
            capabilities = true;
            lines.Capabilities = CapabilityMask(line + sizeof(kCapEff) - 1, end);
        }
        line = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(end - line)));
    }
    lines.HasIds = uidsRead && gidsRead;
}

// A whole /proc file into a buffer that is kept between reads and grows
// when a long one (many groups, a large machine's CPU lists) does not fit;
// its length, or 0 on failure.
size_t ReadAllAt(int folder, const char* name, std::vector<char>& buffer)
{
    constexpr size_t kFirst = 4096;
    constexpr size_t kLimit = 1 << 20;
    const int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    buffer.resize(std::max(buffer.size(), kFirst));
    size_t length = 0;
    for (;;) {
        const ssize_t count = ::pread(fd, buffer.data(), buffer.size(), 0);
        if (count <= 0) {
            break;
        }
        if (static_cast<size_t>(count) < buffer.size()) {
            length = static_cast<size_t>(count);
            break;
        }
        if (buffer.size() >= kLimit) {
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    ::close(fd);
    return length;
}

// A reading that found the process changed, gone or closed.
ProcessReading Failed(ProcessReading::Outcome outcome)
{
    ProcessReading reading;
    reading.Result = outcome;
    return reading;
}

// The owner of a /proc/PID folder: the process's effective user, or root
// while it may not be inspected. A change tells that its ids changed.
bool FolderOwner(int folder, quint32& owner)
{
    struct stat facts; // filled by fstat
    if (::fstat(folder, &facts) != 0) {
        return false;
    }
    owner = facts.st_uid;
    return true;
}

// The decimal digits of a process id and the NUL behind them, written from
// the start of name (room for 11 characters and a suffix); the length.
int PidName(qint32 pid, char* name)
{
    char digits[12];
    int count = 0;
    auto value = static_cast<quint32>(pid);
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int at = 0; at < count; ++at) {
        name[at] = digits[count - 1 - at];
    }
    name[count] = '\0';
    return count;
}

} // namespace

ProcfsProcessTable::ProcfsProcessTable(QString procRoot)
    : mRoot(std::move(procRoot))
{
    mRootFolder = ::open(mRoot.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    mTicksPerSecond = std::max(1L, ::sysconf(_SC_CLK_TCK));
    mPageSize = std::max(1L, ::sysconf(_SC_PAGESIZE));
    // Start times count from boot; the boot time is read once per run (the
    // same for every reader), so that a later step of the wall clock cannot
    // change the identity of a process.
    mBootSeconds = ProcProcessFacts::BootSeconds(mRoot).value_or(0);
    // Kept handles cost one open file each; they take at most half of what
    // the open-file limit leaves above a reserve for the program.
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const long spare = static_cast<long>(limit.rlim_cur) - 256;
        mHandleBudget = static_cast<int>(std::clamp(spare / 2, 0L, static_cast<long>(kMaxProcessIds)));
    } else {
        mHandleBudget = 2048;
    }
}

ProcfsProcessTable::~ProcfsProcessTable()
{
    for (Handle& handle : mHandles) {
        DropHandle(handle);
    }
    if (mRootFolder >= 0) {
        ::close(mRootFolder);
    }
}

bool ProcfsProcessTable::ListProcessIds(QList<qint32>& pids, bool& limited, QString& failure)
{
    pids.clear();
    limited = false;
    std::lock_guard guard(mLock);
    if (mRootFolder < 0 || ::lseek(mRootFolder, 0, SEEK_SET) < 0) {
        failure = QStringLiteral("The operating system did not provide a process list.");
        return false;
    }
    alignas(8) char buffer[32768];
    for (;;) {
        const long count = ::syscall(SYS_getdents64, mRootFolder, buffer, sizeof(buffer));
        if (count < 0) {
            failure = QStringLiteral("The operating system returned an unsupported process list.");
            pids.clear();
            return false;
        }
        if (count == 0) {
            break;
        }
        for (long offset = 0; offset < count;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + offset);
            offset += entry->d_reclen;
            const char* name = entry->d_name;
            if (*name < '1' || *name > '9') {
                continue;
            }
            qint64 pid = 0;
            for (; *name >= '0' && *name <= '9' && pid <= 0x7fffffff; ++name) {
                pid = pid * 10 + (*name - '0');
            }
            if (*name != '\0' || pid > 0x7fffffff) {
                continue;
            }
            if (pids.size() >= kMaxProcessIds) {
                limited = true;
                return true;
            }
            pids.append(static_cast<qint32>(pid));
        }
    }
    if (pids.isEmpty()) {
        failure = QStringLiteral("The operating system did not provide a process list.");
        return false;
    }
    return true;
}

int ProcfsProcessTable::OpenFolder(qint32 pid, Handle& handle) const
{
    if (pid <= 0 || mRootFolder < 0) {
        return -1;
    }
    char name[16];
    PidName(pid, name);
    const int folder = ::openat(mRootFolder, name, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || handle.Stat >= 0) {
        return folder;
    }
    handle.Stat = ::openat(folder, "stat", O_RDONLY | O_CLOEXEC);
    if (handle.Stat < 0) {
        ::close(folder);
        return -1;
    }
    return folder;
}

void ProcfsProcessTable::CloseHandle(Handle& handle)
{
    if (handle.Stat >= 0) {
        ::close(handle.Stat);
        handle.Stat = -1;
    }
}

void ProcfsProcessTable::DropHandle(Handle& handle)
{
    if (handle.Stat >= 0) {
        --mOpenHandles;
    }
    CloseHandle(handle);
}

bool ProcfsProcessTable::OwnerOf(qint32 pid, quint32& owner) const
{
    char name[16];
    PidName(pid, name);
    struct stat facts; // filled by fstatat
    if (mRootFolder < 0 || ::fstatat(mRootFolder, name, &facts, 0) != 0) {
        return false;
    }
    owner = facts.st_uid;
    return true;
}

ProcessReading ProcfsProcessTable::Read(qint32 pid, bool withUsage)
{
    std::lock_guard guard(mLock);
    auto kept = mHandles.find(pid);
    if (kept != mHandles.end()) {
        bool failed = false;
        ProcessReading reading = ReadThrough(pid, *kept, withUsage, failed);
        if (!failed) {
            kept->Used = true;
            return reading;
        }
        // That process has ended; the id may belong to a new one by now.
        DropHandle(*kept);
        mHandles.erase(kept);
    }
    Handle handle;
    bool failed = false;
    ProcessReading reading = ReadWholeOpened(pid, handle, withUsage, failed);
    if (failed || mHandles.size() >= kMaxProcessIds) {
        DropHandle(handle);
        return reading;
    }
    handle.Used = true;
    mHandles.insert(pid, handle);
    return reading;
}

// The stat file from its start (the kernel writes it afresh for every read
// from offset 0), its text ended by a NUL; its length, or 0 when it could
// not be read.
ssize_t ProcfsProcessTable::ReadStat(int stat, StatText& text)
{
    const ssize_t read = std::max<ssize_t>(::pread(stat, text, kStatBufferBytes, 0), 0);
    text[read] = '\0';
    return read;
}

// The stat file, with the monotonic clock read around its read when usage is
// wanted, so a rate is worked out over the time the kernel really filled it
// in.
ssize_t ProcfsProcessTable::ReadStatTimed(int stat, StatText& text, bool withUsage, StatClock& clock) const
{
    if (withUsage) {
        clock.Before = ClockNanoseconds(CLOCK_MONOTONIC);
    }
    const ssize_t read = ReadStat(stat, text);
    if (withUsage) {
        clock.After = ClockNanoseconds(CLOCK_MONOTONIC);
    }
    return read;
}

ProcessReading ProcfsProcessTable::ReadThrough(qint32 pid, Handle& handle, bool withUsage, bool& handleFailed)
{
    if (!handle.Known) {
        return ReadWholeOpened(pid, handle, withUsage, handleFailed);
    }
    handleFailed = false;
    StatClock clock;
    StatText statBuffer;
    ssize_t length = 0;
    if (handle.Stat >= 0) {
        length = ReadStatTimed(handle.Stat, statBuffer, withUsage, clock);
    } else if (mRootFolder >= 0) {
        // Beyond the share of open files: opened for this reading; the start
        // time below tells the process from a new one of the same id.
        char name[24];
        std::memcpy(name + PidName(pid, name), "/stat", sizeof("/stat"));
        if (const int stat = ::openat(mRootFolder, name, O_RDONLY | O_CLOEXEC); stat >= 0) {
            length = ReadStatTimed(stat, statBuffer, withUsage, clock);
            ::close(stat);
        }
    }
    if (length == 0) {
        handleFailed = true;
        return Failed(ProcessReading::Outcome::Changed);
    }
    StatFields fields;
    quint32 owner = 0;
    const QByteArray& knownName = handle.Identity.CommandName;
    // A new program (exec renames the process) or new ids: read it whole.
    // The owner is looked up after the stat file was read through the
    // handle: were the process gone by then and its id taken, the whole
    // reading fails on the stat file of the one that ended.
    if (!ParseStat(pid, statBuffer, length, fields) || fields.StartTicks != handle.StartTicks
        || fields.CommandNameLength != knownName.size()
        || std::memcmp(fields.CommandName, knownName.constData(), static_cast<size_t>(knownName.size())) != 0
        || !OwnerOf(pid, owner) || owner != handle.Owner) {
        return ReadWholeOpened(pid, handle, withUsage, handleFailed);
    }
    handle.Identity.ParentPID = static_cast<quint32>(fields.ParentPID);
    ProcessUsage usage;
    if (withUsage) {
        FillUsage(fields, clock, usage);
    }
    // Made in place by copying: a steady pass does this for every process.
    return ProcessReading{ProcessReading::Outcome::Read, handle.Identity, handle.ExecutablePath, withUsage, usage};
}

ProcessReading ProcfsProcessTable::ReadWholeOpened(qint32 pid, Handle& handle, bool withUsage, bool& handleFailed)
{
    const bool hadStat = handle.Stat >= 0;
    const int folder = OpenFolder(pid, handle);
    if (folder < 0) {
        handleFailed = true;
        return Failed(ProcessReading::Outcome::Unavailable);
    }
    // Read through the kept stat file after the folder is open: when that
    // read succeeds, the folder is the same process's.
    ProcessReading reading = ReadWhole(pid, folder, handle, withUsage, handleFailed);
    ::close(folder);
    if (!hadStat) {
        if (!handleFailed && mOpenHandles < mHandleBudget) {
            ++mOpenHandles;
        } else {
            CloseHandle(handle);
        }
    }
    return reading;
}

ProcessReading ProcfsProcessTable::ReadWhole(qint32 pid, int folder, Handle& handle, bool withUsage, bool& handleFailed)
{
    ProcessReading reading;
    handleFailed = false;
    handle.Known = false;
    quint32 owner = 0;
    const bool ownerRead = FolderOwner(folder, owner);
    const QByteArray pathBefore = LinkAt(folder, "exe");
    StatClock clock;
    StatText statBuffer;
    const ssize_t length = ReadStatTimed(handle.Stat, statBuffer, withUsage, clock);
    const size_t statusLength = length == 0 ? 0 : ReadAllAt(folder, "status", mStatusBuffer);
    if (length == 0 || statusLength == 0) {
        handleFailed = true;
        reading.Result = ProcessReading::Outcome::Changed;
        return reading;
    }
    const QByteArray pathAfter = LinkAt(folder, "exe");
    if (pathBefore != pathAfter) {
        if (::pread(handle.Stat, statBuffer, kStatBufferBytes, 0) <= 0) {
            handleFailed = true;
            reading.Result = ProcessReading::Outcome::Changed;
        } else {
            reading.Result = ProcessReading::Outcome::ExecutableChanged;
        }
        return reading;
    }
    StatFields fields;
    if (!ParseStat(pid, statBuffer, length, fields)
        || !ParseIdentity(pid, fields, mStatusBuffer.data(), statusLength, reading.Identity)) {
        return reading;
    }
    reading.ExecutablePath = pathBefore;
    if (!pathBefore.isEmpty() && reading.Identity.CommandName.size() == kCommandNameLength) {
        // The command name is cut at 15 bytes; the executable's own name
        // gives the whole of it.
        const QByteArray base = pathBefore.mid(pathBefore.lastIndexOf('/') + 1);
        if (base.startsWith(reading.Identity.CommandName)) {
            reading.Identity.ProcessName = base;
        }
    }
    if (withUsage) {
        FillUsage(fields, clock, reading.Usage);
        reading.HasUsage = true;
    }
    reading.Result = ProcessReading::Outcome::Read;
    if (ownerRead) {
        handle.Known = true;
        handle.StartTicks = fields.StartTicks;
        handle.Owner = owner;
        handle.Identity = reading.Identity;
        handle.ExecutablePath = reading.ExecutablePath;
    }
    return reading;
}

bool ProcfsProcessTable::ParseStat(qint32 pid, const StatText& stat, qsizetype size, StatFields& fields)
{
    // "pid (name) state ppid ...": the name may hold spaces and ") ", so the
    // fields begin behind its last closing parenthesis. The NUL behind the
    // text ends every step over it.
    const char* at = stat;
    while (*at == ' ') {
        ++at;
    }
    quint64 number = 0;
    if (!TakeStatNumber(at, number) || number != static_cast<quint64>(pid)) {
        return false;
    }
    while (*at == ' ') {
        ++at;
    }
    const char* close = static_cast<const char*>(::memrchr(stat, ')', static_cast<size_t>(size)));
    if (*at != '(' || !close || close < at) {
        return false;
    }
    fields.CommandName = at + 1;
    fields.CommandNameLength = close - at - 1;
    at = close + 1;
    while (*at == ' ') {
        ++at;
    }
    if (at >= stat + size) {
        return false;
    }
    ++at; // the state letter
    // Fields 4 to 24: ppid pgrp session tty tpgid flags minflt cminflt majflt
    // cmajflt utime stime cutime cstime priority nice threads itreal start
    // vsize rss. Each must be a number; only the kept ones are worked out.
    constexpr quint32 kKept = 1u << 0 | 1u << 5 | 1u << 10 | 1u << 11 | 1u << 18 | 1u << 20;
    quint64 kept[6];
    int keptCount = 0;
    for (int index = 0; index < 21; ++index) {
        while (*at == ' ') {
            ++at;
        }
        // Signed fields (priority, nice) are skipped as words.
        while (*at == '-') {
            ++at;
            while (*at == ' ') {
                ++at;
            }
        }
        if ((kKept >> index) & 1u) {
            if (!TakeStatNumber(at, kept[keptCount++])) {
                return false;
            }
            continue;
        }
        if (static_cast<unsigned char>(*at - '0') > 9) {
            return false;
        }
        do {
            ++at;
        } while (static_cast<unsigned char>(*at - '0') <= 9);
    }
    fields.ParentPID = kept[0];
    fields.KernelFlags = kept[1];
    fields.UserTicks = kept[2];
    fields.SystemTicks = kept[3];
    fields.StartTicks = kept[4];
    fields.ResidentPages = kept[5];
    return true;
}

bool ProcfsProcessTable::ParseIdentity(qint32 pid, const StatFields& fields, const char* status, size_t size,
                                       ProcessIdentity& identity) const
{
    StatusLines lines;
    ParseStatusLines(status, status + size, lines);
    if (!lines.HasIds) {
        return false;
    }
    const quint64(&uids)[4] = lines.Uids;
    const quint64(&gids)[4] = lines.Gids;
    const quint64 ticks = fields.StartTicks;
    identity.PID = pid;
    identity.ParentPID = static_cast<quint32>(fields.ParentPID);
    identity.UserID = static_cast<quint32>(uids[0]);
    identity.EffectiveUserID = static_cast<quint32>(uids[1]);
    identity.SavedUserID = static_cast<quint32>(uids[2]);
    identity.StartSeconds = mBootSeconds + ticks / static_cast<quint64>(mTicksPerSecond);
    identity.StartMicroseconds = (ticks % static_cast<quint64>(mTicksPerSecond)) * 1000000ULL
                                 / static_cast<quint64>(mTicksPerSecond);
    identity.CommandName = QByteArray(fields.CommandName, fields.CommandNameLength);
    identity.Flags = 0;
    if (fields.KernelFlags & kKernelThreadFlag) {
        identity.Flags |= kProcessFlagSystem;
    }
    const bool idsAlike = uids[0] == uids[1] && uids[0] == uids[2] && uids[0] == uids[3] && gids[0] == gids[1]
                          && gids[0] == gids[2] && gids[0] == gids[3];
    // Capabilities that cannot be read count as held.
    if (!idsAlike || lines.Capabilities.value_or(true)) {
        identity.Flags |= kProcessFlagPrivilegeChanging;
    }
    return identity.StartSeconds != 0;
}

void ProcfsProcessTable::FillUsage(const StatFields& fields, const StatClock& clock, ProcessUsage& usage)
{
    const quint64 nanosecondsPerTick = 1000000000ULL / static_cast<quint64>(mTicksPerSecond);
    usage.UserNanoseconds = fields.UserTicks * nanosecondsPerTick;
    usage.SystemNanoseconds = fields.SystemTicks * nanosecondsPerTick;
    usage.ResidentBytes = fields.ResidentPages * static_cast<quint64>(mPageSize);
    // The calendar times are the monotonic ones moved by the calendar
    // clock's offset, read afresh once it is a millisecond old: a step of the
    // calendar clock shows within that.
    if (clock.Before - mWallOffsetAt > kWallOffsetLifeNanoseconds || mWallOffsetAt == 0) {
        const quint64 monotonic = ClockNanoseconds(CLOCK_MONOTONIC);
        mWallOffset = ClockSeconds(CLOCK_REALTIME) - static_cast<double>(monotonic) / 1e9;
        mWallOffsetAt = monotonic;
    }
    // One reading of the monotonic clock gives both of its figures after.
    usage.WallNanoseconds = clock.After;
    usage.SampledAt = static_cast<double>(clock.Before) / 1e9;
    usage.SampledWallTime = usage.SampledAt + mWallOffset;
    usage.FinishedAt = static_cast<double>(clock.After) / 1e9;
    usage.FinishedWallTime = usage.FinishedAt + mWallOffset;
}

void ProcfsProcessTable::FinishPass()
{
    std::lock_guard guard(mLock);
    for (auto it = mHandles.begin(); it != mHandles.end();) {
        if (!it->Used) {
            DropHandle(*it);
            it = mHandles.erase(it);
        } else {
            it->Used = false;
            ++it;
        }
    }
}

int ProcfsProcessTable::KeptHandles() const
{
    std::lock_guard guard(mLock);
    return mOpenHandles;
}

std::optional<ProcessIdentity> ProcfsProcessTable::Identity(qint32 pid)
{
    if (pid <= 0 || mRootFolder < 0) {
        return std::nullopt;
    }
    char name[16];
    std::snprintf(name, sizeof(name), "%d", pid);
    const int folder = ::openat(mRootFolder, name, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return std::nullopt;
    }
    StatText stat;
    ssize_t statLength = 0;
    if (const int fd = ::openat(folder, "stat", O_RDONLY | O_CLOEXEC); fd >= 0) {
        statLength = ReadStat(fd, stat);
        ::close(fd);
    }
    std::vector<char> status;
    const size_t statusLength = ReadAllAt(folder, "status", status);
    ::close(folder);
    ProcessIdentity identity;
    StatFields fields;
    if (statLength == 0 || statusLength == 0 || !ParseStat(pid, stat, statLength, fields)
        || !ParseIdentity(pid, fields, status.data(), statusLength, identity)) {
        return std::nullopt;
    }
    return identity;
}

QByteArray ProcfsProcessTable::ExecutablePath(qint32 pid)
{
    if (pid <= 0 || mRootFolder < 0) {
        return {};
    }
    char name[32];
    std::snprintf(name, sizeof(name), "%d/exe", pid);
    return LinkAt(mRootFolder, name);
}

qint64 ProcfsProcessTable::ExecutableArchitecture(qint32 pid)
{
    if (pid <= 0 || mRootFolder < 0) {
        return 0;
    }
    char name[32];
    std::snprintf(name, sizeof(name), "%d/exe", pid);
    // Non-blocking and checked to be a regular file: the header is read from
    // the program file only, never from a pipe or device.
    const int fd = ::openat(mRootFolder, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return 0;
    }
    struct stat info {};
    unsigned char header[20] = {};
    const bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)
                      && ::pread(fd, header, sizeof(header), 0) == static_cast<ssize_t>(sizeof(header));
    ::close(fd);
    return read ? ElfArchitecture(QByteArray(reinterpret_cast<const char*>(header), sizeof(header))) : 0;
}

qint64 ElfArchitecture(const QByteArray& header)
{
    if (header.size() < 20
        || !header.startsWith("\x7f"
                              "ELF")) {
        return 0;
    }
    const auto byte = [&header](int i) { return static_cast<quint32>(static_cast<unsigned char>(header.at(i))); };
    const quint32 elfClass = byte(4);
    const quint32 encoding = byte(5);
    quint32 machine = 0;
    if (encoding == 1) {
        machine = byte(18) | (byte(19) << 8);
    } else if (encoding == 2) {
        machine = (byte(18) << 8) | byte(19);
    } else {
        return 0;
    }
    if (machine == 0 || (elfClass != 1 && elfClass != 2)) {
        return 0;
    }
    return static_cast<qint64>(machine) + (elfClass == 2 ? kArchitecture64Bit : 0);
}

QString ProcfsProcessTable::UserName(quint32 userID)
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwuid_r(userID, &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1 << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    return found && found->pw_name ? QString::fromUtf8(found->pw_name) : QString();
}

qint32 ProcfsProcessTable::OwnProcessID()
{
    return static_cast<qint32>(::getpid());
}

quint32 ProcfsProcessTable::OwnRealUserID()
{
    return ::getuid();
}

quint32 ProcfsProcessTable::OwnEffectiveUserID()
{
    return ::geteuid();
}

quint64 ProcfsProcessTable::PhysicalMemoryBytes()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    return static_cast<quint64>(pages) * static_cast<quint64>(pageSize);
}

double ProcfsProcessTable::MonotonicSeconds()
{
    return ClockSeconds(CLOCK_MONOTONIC);
}

double ProcfsProcessTable::CoarseMonotonicSeconds()
{
    return ClockSeconds(CLOCK_MONOTONIC_COARSE);
}

double ProcfsProcessTable::WallSeconds()
{
    return ClockSeconds(CLOCK_REALTIME);
}

} // namespace Platform::Linux
