/*
 * Writes a text log when the program dies of a fatal signal or when the program itself reports a
 * failure, and reads the facts and first bytes of log files. Prepare runs in ordinary code and
 * copies the folder, name, version, build id and home path into fixed global buffers. The signal
 * handler later works from those buffers, with text built on the stack and plain system calls,
 * because the heap may be broken or locked by then. Both ways of logging share the helpers that
 * open the file and write the process lines, time and call stack, so these helpers must stay free
 * of heap use and Qt.
 */
#include "platform/linux/LinuxNativeCrashLogs.h"

#include "platform/ProductIdentity.h"
#include "platform/linux/ThreadSignalStack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

// Prepared before any signal arrives, so the handler only copies and writes.
char gCrashFolder[4096];
// Filled together with the folder or not at all; an empty folder is the sign that no log can be
// made.
char gCrashAppName[128];
// Longer text is cut to 127 bytes by CopyInto.
char gCrashVersion[128];
// The program's build id, which ties the stack's offsets to its symbols.
char gCrashBuildID[129];
// Paths of the call stack in the home folder are written with "~".
char gCrashHome[4096];
// Zero means that paths are written unchanged. Otherwise it is the length without the closing zero
// byte and without a slash at the end.
size_t gCrashHomeLength = 0;
// These five get the handler. SignalName has a name for each, so extend both together.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// A small fixed buffer that handles text without the heap.
struct SafeText {
    char Bytes[512];
    // Counts the characters without the closing zero byte, so it is also the number of bytes to
    // write.
    size_t Used = 0;

    void Add(const char* text)
    {
        // Keeps one byte for the closing zero, so at most 511 characters fit and the rest is
        // dropped without notice.
        while (*text && Used + 1 < sizeof Bytes) {
            Bytes[Used++] = *text++;
        }
        Bytes[Used] = '\0';
    }
    void AddNumber(unsigned long long value, unsigned base = 10, int width = 0)
    {
        char digits[32];
        int count = 0;
        // Digits come out lowest first and are reversed below. The loop runs at least once, so 0
        // gives "0". With width 2, the value 7 is stored as '7', '0' and becomes "07"; a number
        // longer than the width is not cut.
        do {
            const unsigned digit = unsigned(value % base);
            digits[count++] = char(digit < 10 ? '0' + digit : 'a' + digit - 10);
            value /= base;
        } while (value && count < 31);
        while (count < width && count < 31) {
            digits[count++] = '0';
        }
        char text[33];
        for (int i = 0; i < count; ++i) {
            text[i] = digits[count - 1 - i];
        }
        text[count] = '\0';
        Add(text);
    }
};

void CrashLogWriteAll(int fd, const char* bytes, size_t size)
{
    // write may take only part of the bytes, so the rest is offered again. An interrupted call is
    // repeated; on any other error the remainder is dropped, since a crashing program has nowhere
    // to report it.
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        bytes += written;
        size -= size_t(written);
    }
}

void CrashLogWriteText(int fd, const SafeText& text)
{
    CrashLogWriteAll(fd, text.Bytes, text.Used);
}

// The civil date of a day count since 1970-01-01 (proleptic Gregorian).
void CivilFromDays(long long days, long long& year, unsigned& month, unsigned& day)
{
    // Years are counted from 1 March here, which puts the leap day at the very end. Day 0 becomes
    // 719468: era 4, day of era 135080, year of era 369, day of year 306 and month index 10. That
    // gives day 1, month 1 and year 369 + 1600 + 1 = 1970.
    days += 719468;
    // An era is 400 years, or 146097 days. Division rounds toward zero, so negative counts are
    // shifted first to round down: -1 gives era -1, not 0.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = unsigned(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    // January and February close the shifted year, so they belong to the next calendar year.
    year = (long long)yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

// "2026-12-17-203600" in UTC; localtime is not safe in a signal handler.
void AddStamp(SafeText& text, time_t seconds, bool forName)
{
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    // For times before 1970 the remainder is negative. A value of -1 gives day 0 and rest -1,
    // corrected to day -1 and 86399, which is 23:59:59 on 1969-12-31.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    long long year = 0;
    unsigned month = 0;
    unsigned day = 0;
    CivilFromDays(days, year, month, day);
    text.AddNumber((unsigned long long)year, 10, 4);
    text.Add("-");
    text.AddNumber(month, 10, 2);
    text.Add("-");
    text.AddNumber(day, 10, 2);
    // The form for file names has neither spaces nor colons. The other reads like "2026-12-17
    // 20:36:00 UTC".
    text.Add(forName ? "-" : " ");
    text.AddNumber((unsigned long long)(rest / 3600), 10, 2);
    text.Add(forName ? "" : ":");
    text.AddNumber((unsigned long long)(rest / 60 % 60), 10, 2);
    text.Add(forName ? "" : ":");
    text.AddNumber((unsigned long long)(rest % 60), 10, 2);
    if (!forName) {
        text.Add(" UTC");
    }
}

const char* SignalName(int signal)
{
    // A table of fixed strings, because strsignal is not safe to call in a signal handler.
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

// Opens a new log "<name>-<stamp>-<pid>[-n].crash"; -1 when none can be made.
int OpenNewLog()
{
    if (gCrashFolder[0] == '\0') {
        return -1;
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // A second log by the same process within one second would get the same name, so a number is
    // added from the second attempt on, as in "App-2026-12-17-203600-4242-1.crash".
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        SafeText path;
        path.Add(gCrashFolder);
        path.Add("/");
        path.Add(gCrashAppName);
        path.Add("-");
        AddStamp(path, now.tv_sec, true);
        path.Add("-");
        path.AddNumber((unsigned long long)::getpid());
        if (attempt > 0) {
            path.Add("-");
            path.AddNumber(attempt);
        }
        path.Add(".crash");
        // O_EXCL makes the call fail when the name exists, so an earlier log is never overwritten.
        // Mode 0600 keeps the log readable by its owner only.
        const int fd = ::open(path.Bytes, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        // Only a name already taken is worth another attempt; other errors, such as a missing
        // folder, would come back each time.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// One line of the call stack; one that begins in the home folder begins
// with "~" instead.
void WriteFrameLine(int fd, const char* line, size_t size, bool lineStart)
{
    // The character after the home path must be a slash, so with "/home/ab" the path "/home/abc/x"
    // stays as it is, while "/home/ab/x" becomes "~/x". The size check comes first and keeps that
    // character within the line.
    if (lineStart && gCrashHomeLength > 0 && size > gCrashHomeLength
        && std::memcmp(line, gCrashHome, gCrashHomeLength) == 0 && line[gCrashHomeLength] == '/') {
        CrashLogWriteAll(fd, "~", 1);
        line += gCrashHomeLength;
        size -= gCrashHomeLength;
    }
    CrashLogWriteAll(fd, line, size);
}

// The frames as backtrace_symbols_fd writes them, passed through a pipe so
// their paths can be rewritten without the heap. The write end does not
// block: a stack larger than the pipe loses lines, never the log.
void WriteCallStack(int fd)
{
    void* frames[128];
    const int count = ::backtrace(frames, 128);
    int ends[2];
    // Without a home path there is nothing to rewrite, and without a pipe there is no way to do
    // it. The frames then go straight to the log.
    if (gCrashHomeLength == 0 || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::backtrace_symbols_fd(frames, count, fd);
        return;
    }
    ::backtrace_symbols_fd(frames, count, ends[1]);
    ::close(ends[1]);
    // The write end is closed before reading starts, so read returns 0 once the pipe is drained.
    // Were it still open, an empty pipe would look like an error instead of the end.
    char line[1024];
    size_t used = 0;
    bool lineStart = true;
    char chunk[256];
    for (;;) {
        const ssize_t got = ::read(ends[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        for (ssize_t i = 0; i < got; ++i) {
            line[used++] = chunk[i];
            // A line longer than the buffer is written in pieces. lineStart is then false for the
            // next piece, so a home path in the middle of a line is not shortened.
            if (chunk[i] == '\n' || used == sizeof line) {
                WriteFrameLine(fd, line, used, lineStart);
                lineStart = chunk[i] == '\n';
                used = 0;
            }
        }
    }
    // Writes a last line that lacks its newline; with nothing left over this does nothing.
    WriteFrameLine(fd, line, used, lineStart);
    ::close(ends[0]);
}

// Everything below the heading: the time and the call stack.
void WriteBody(int fd)
{
    // The clock is read again here, so this time can be slightly later than the one in the file
    // name.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    SafeText time;
    time.Add("Time: ");
    AddStamp(time, now.tv_sec, false);
    time.Add("\n\nCall stack:\n");
    CrashLogWriteText(fd, time);
    WriteCallStack(fd);
}

// What the program is: its name and process, its version and build id.
void WriteProcessLines(int fd)
{
    // Fits the 512 bytes even at its longest: the name and version take up to 127 each, the build
    // id 128, and the labels and a 20-digit number 54 more, 436 in all.
    SafeText line;
    line.Add("Process: ");
    line.Add(gCrashAppName);
    line.Add(" [");
    line.AddNumber((unsigned long long)::getpid());
    line.Add("]\nVersion: ");
    line.Add(gCrashVersion);
    line.Add("\nBuild ID: ");
    line.Add(gCrashBuildID);
    line.Add("\n");
    CrashLogWriteText(fd, line);
}

void OnFatalSignal(int signal, siginfo_t* info, void*)
{
    // The calls below can change errno, and the interrupted code may still read it if a sent
    // signal let it go on.
    const int savedErrno = errno;
    const int fd = OpenNewLog();
    // Without a log the handler still goes on to end the process by the same signal.
    if (fd >= 0) {
        WriteProcessLines(fd);
        SafeText line;
        line.Add("Signal: ");
        line.Add(SignalName(signal));
        line.Add(" (");
        line.AddNumber((unsigned long long)signal);
        // Only a fault the kernel raised has an address; for a signal that
        // was sent (kill, abort) the same field holds the sender.
        if (info && info->si_code > 0) {
            line.Add(")\nFault address: 0x");
            line.AddNumber((unsigned long long)(uintptr_t)info->si_addr, 16);
        } else {
            line.Add(")\nSent by process ");
            line.AddNumber((unsigned long long)(info ? info->si_pid : 0));
        }
        line.Add("\n");
        CrashLogWriteText(fd, line);
        WriteBody(fd);
        ::fsync(fd);
        ::close(fd);
    }
    errno = savedErrno;
    // Dies of the signal as it would have without the handler; a fault
    // raised by an instruction comes back when the handler returns.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// The GNU build-id note of the program itself (the first object listed).
int FindOwnBuildID(dl_phdr_info* info, size_t, void* data)
{
    // Called by dl_iterate_phdr, which passes the caller's data pointer through. The result stays
    // empty when no build-id note is found.
    auto* found = static_cast<QByteArray*>(data);
    for (int index = 0; index < info->dlpi_phnum; ++index) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[index];
        if (segment.p_type != PT_NOTE) {
            continue;
        }
        // p_vaddr is relative to where the program was loaded, so the load address is added.
        const char* at = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
        const char* end = at + segment.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const char* name = at + sizeof(ElfW(Nhdr));
            // Name and description are each padded to a multiple of 4: a length of 5 takes 8
            // bytes, and 20 stays 20.
            const char* desc = name + ((note->n_namesz + 3) & ~3u);
            const char* next = desc + ((note->n_descsz + 3) & ~3u);
            // A note that claims to reach past its segment ends the search there, before its name
            // or description is read.
            if (next > end) {
                break;
            }
            // The four bytes compared are "GNU" and its closing zero, so the length has to be 4 as
            // well.
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                *found = QByteArray(desc, qsizetype(note->n_descsz)).toHex();
                return 1;
            }
            at = next;
        }
    }
    return 1; // only the program itself is looked at
}

void CopyInto(char* target, size_t capacity, const QByteArray& bytes)
{
    // Cuts text that is too long and keeps room for the closing zero. The capacity must be at
    // least 1.
    const size_t size = std::min(size_t(bytes.size()), capacity - 1);
    std::memcpy(target, bytes.constData(), size);
    target[size] = '\0';
}

} // namespace

QString LinuxNativeCrashLogs::OwnBuildID()
{
    QByteArray found;
    ::dl_iterate_phdr(FindOwnBuildID, &found);
    return QString::fromLatin1(found);
}

QString LinuxNativeCrashLogs::ProgramBuildID()
{
    const QString buildID = OwnBuildID();
    // The crash log uses the same word for a missing id, so the two can be compared as text.
    return buildID.isEmpty() ? QStringLiteral("none") : buildID;
}

LinuxNativeCrashLogs::LinuxNativeCrashLogs(const QString& applicationName, const QString& logsFolder)
    : mApplicationName(applicationName)
    , mLogsFolder(logsFolder.isEmpty() ? DefaultLogsFolder() : logsFolder)
{
}

QString LinuxNativeCrashLogs::DefaultLogsFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // The base directory rules ignore a relative path.
    if (state.isEmpty() || !QDir::isAbsolutePath(state)) {
        const QString home = QDir::homePath();
        if (home.isEmpty()) {
            return QString();
        }
        state = home + QStringLiteral("/.local/state");
    }
    // With XDG_STATE_HOME set to "/data/state", the folder is "/data/state/" followed by the
    // bundle identifier. Nothing is created here; Prepare does that.
    return QDir(state).filePath(ProductIdentity::BundleIdentifier());
}

QString LinuxNativeCrashLogs::LogsFolder()
{
    return mLogsFolder;
}

bool LinuxNativeCrashLogs::ReadFacts(const QString& path, NativeFileFacts& facts)
{
    // Looks at the path without opening it or following a link, so a link is reported as a link
    // and read permission on the file is not needed. The facts are reset first, so after a failure
    // they hold defaults and not an earlier file's values.
    facts = NativeFileFacts();
    struct statx info {};
    const int result = ::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW,
                               STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_BTIME, &info);
    if (result != 0) {
        return false;
    }
    facts.Regular = S_ISREG(info.stx_mode);
    facts.SymbolicLink = S_ISLNK(info.stx_mode);
    // As stat's st_dev gives it, so it compares with the number of an open file.
    facts.FileSystemNumber = qint64(makedev(info.stx_dev_major, info.stx_dev_minor));
    facts.FileNumber = qint64(info.stx_ino);
    facts.Length = info.stx_size;
    // Not every file system records a creation time. The mask tells what was really filled in, and
    // otherwise the default stays.
    if (info.stx_mask & STATX_BTIME) {
        facts.Created = double(info.stx_btime.tv_sec) + double(info.stx_btime.tv_nsec) / 1e9;
    }
    if (info.stx_mask & STATX_MTIME) {
        facts.Modified = double(info.stx_mtime.tv_sec) + double(info.stx_mtime.tv_nsec) / 1e9;
    }
    return true;
}

bool LinuxNativeCrashLogs::ReadHead(const QString& path, qint64 maxBytes, QByteArray& head, NativeFileFacts& facts)
{
    head.clear();
    facts = NativeFileFacts();
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer, and O_NOFOLLOW refuses
    // a link as the last part of the path.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the facts and the bytes come from the same file
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    facts.Regular = true;
    facts.FileSystemNumber = qint64(info.st_dev);
    facts.FileNumber = qint64(info.st_ino);
    facts.Length = quint64(info.st_size);
    // Reads the smaller of the limit and the size: with maxBytes 4096, a file of 100 bytes gives
    // 100. Length still holds the full size.
    head.resize(qsizetype(std::min<qint64>(maxBytes, info.st_size)));
    qsizetype used = 0;
    while (used < head.size()) {
        const ssize_t got = ::read(fd, head.data() + used, size_t(head.size() - used));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        used += got;
    }
    ::close(fd);
    // If the file shrank or a read failed, only the bytes that arrived are kept, and the call
    // still succeeds.
    head.truncate(used);
    return true;
}

void LinuxNativeCrashLogs::Prepare()
{
    const QString folder = QDir(mLogsFolder).filePath(QStringLiteral("DiagnosticReports"));
    // Crash logs hold the call stack: only the user may read them.
    QDir().mkpath(mLogsFolder);
    // Folders are created with the user's default mask, so the permissions are set afterwards.
    // This also narrows a folder that existed before.
    QFile::setPermissions(mLogsFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkdir(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray folderBytes = QFile::encodeName(folder);
    const QByteArray nameBytes = mApplicationName.toUtf8();
    // Copied whole or not at all, because a cut path would name another folder. The extra byte is
    // the closing zero.
    if (folderBytes.size() + 1 < qsizetype(sizeof gCrashFolder)
        && nameBytes.size() + 1 < qsizetype(sizeof gCrashAppName)) {
        std::memcpy(gCrashFolder, folderBytes.constData(), size_t(folderBytes.size()) + 1);
        std::memcpy(gCrashAppName, nameBytes.constData(), size_t(nameBytes.size()) + 1);
    }
    const QString version = QCoreApplication::applicationVersion();
    CopyInto(gCrashVersion, sizeof gCrashVersion, version.isEmpty() ? QByteArrayLiteral("unknown") : version.toUtf8());
    const QString buildID = OwnBuildID();
    CopyInto(gCrashBuildID, sizeof gCrashBuildID, buildID.isEmpty() ? QByteArrayLiteral("none") : buildID.toLatin1());
    const QByteArray home = QFile::encodeName(HomeFolder());
    // A home of "/" is left out, since it would match nearly every path.
    if (home.size() > 1 && home.size() + 1 < qsizetype(sizeof gCrashHome)) {
        CopyInto(gCrashHome, sizeof gCrashHome, home);
        gCrashHomeLength = size_t(home.size());
    }
}

QString LinuxNativeCrashLogs::HomeFolder()
{
    QString home = QDir::homePath();
    // Callers compare with a slash after the home path, so "/home/u/" must become "/home/u". A
    // lone "/" is kept.
    while (home.size() > 1 && home.endsWith(QLatin1Char('/'))) {
        home.chop(1);
    }
    return home;
}

void LinuxNativeCrashLogs::InstallFatalSignalHandler()
{
    // The buffers have to be filled before the handler is installed, since a signal can arrive
    // right after that.
    Prepare();
    // The first call of backtrace loads what it needs, which is not safe to
    // do inside a signal handler.
    void* frame[1];
    ::backtrace(frame, 1);

    // Every other thread gets its stack as it starts.
    GiveThisThreadASignalStack();

    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    // SA_SIGINFO delivers the fault address or sender. SA_ONSTACK runs the handler on the separate
    // stack, since a stack overflow leaves no room on the normal one. SA_RESETHAND restores the
    // default action on entry, so the handler does not run twice for one signal.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : kFatalSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

void LinuxNativeCrashLogs::WriteCrashLog(const QString& reason)
{
    // Lets this work even if the signal handler was never installed. Qt and the heap are used
    // here, so do not call it from a signal handler; the program goes on afterwards.
    if (gCrashFolder[0] == '\0') {
        Prepare();
    }
    const int fd = OpenNewLog();
    if (fd < 0) {
        return;
    }
    WriteProcessLines(fd);
    // The reason stands where a signal's log has its signal lines.
    const QByteArray heading = reason.toUtf8() + '\n';
    CrashLogWriteAll(fd, heading.constData(), size_t(heading.size()));
    WriteBody(fd);
    ::close(fd);
}

QStringList LinuxNativeCrashLogs::CurrentCallStack()
{
    void* frames[256];
    const int count = ::backtrace(frames, 256);
    QStringList lines;
    char** symbols = ::backtrace_symbols(frames, count);
    const QString home = HomeFolder() + QLatin1Char('/');
    // This call and its caller are left out.
    for (int i = 2; i < count; ++i) {
        // backtrace_symbols returns null when memory runs out; the bare addresses are then listed
        // instead.
        QString line = symbols ? QString::fromLocal8Bit(symbols[i])
                               : QStringLiteral("0x") + QString::number(quintptr(frames[i]), 16);
        if (home.size() > 2 && line.startsWith(home)) {
            // home ends in a slash here, and that slash is kept: with "/home/u/", 7 characters are
            // replaced and "/home/u/bin/app" becomes "~/bin/app".
            line.replace(0, home.size() - 1, QStringLiteral("~"));
        }
        lines.append(line);
    }
    // The strings share one block with the array, so this single free releases them all; the lines
    // hold their own copies.
    std::free(symbols);
    return lines;
}

} // namespace Platform::Linux
