/*
 * Turns the text under /proc into typed values: a file is read whole, then searched for a line
 * prefix or cut into fields. Nothing is kept between calls, and the process can end between two
 * reads, so a file that cannot be read becomes 0, an empty value or NotRunning. The two path
 * builders at the end open nothing and leave the reading to the caller.
 */
#include "TargetProcess.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

std::string ProcPath(pid_t pid, const std::string& leaf)
{
    return "/proc/" + std::to_string(pid) + "/" + leaf;
}

bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Files under /proc commonly report a size of 0, so the text is read up to its end rather than
    // sized beforehand.
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

std::string TrimLineEnd(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Seconds since 1970 at which the machine booted.
long long BootTimeSeconds()
{
    std::string stat;
    if (!ReadWholeFile("/proc/stat", stat))
        return 0;
    std::istringstream lines(stat);
    std::string line;
    while (std::getline(lines, line)) {
        // The match must start at position 0, and 6 is the length of the prefix: "btime
        // 1700000000" gives 1700000000.
        if (line.rfind("btime ", 0) == 0)
            return std::stoll(line.substr(6));
    }
    return 0;
}

// A number field of /proc/PID/status, such as "Tgid" or "TracerPid"; 0 when missing.
pid_t StatusNumber(pid_t pid, const std::string& field)
{
    std::string status;
    if (!ReadWholeFile(ProcPath(pid, "status"), status))
        return 0;
    std::istringstream lines(status);
    std::string line;
    // The colon keeps a field from matching a longer one that begins with the same letters. atol
    // skips the tab that follows it.
    const std::string key = field + ":";
    while (std::getline(lines, line)) {
        if (line.rfind(key, 0) == 0)
            return static_cast<pid_t>(std::atol(line.c_str() + key.size()));
    }
    return 0;
}

// The thread group a pid belongs to; a thread id that is not a group leader is no process.
pid_t ThreadGroupOf(pid_t pid)
{
    return StatusNumber(pid, "Tgid");
}

} // namespace

TargetReadResult ReadTargetProcess(pid_t pid, TargetProcess& target)
{
    target.pid = pid;
    std::string stat;
    // /proc answers for a thread id too, so a readable stat is not enough: thread 1205 of process
    // 1200 has Tgid 1200 and counts as NotRunning. A missing Tgid gives 0 and ends the same way.
    if (!ReadWholeFile(ProcPath(pid, "stat"), stat) || ThreadGroupOf(pid) != pid)
        return TargetReadResult::NotRunning;

    // The name sits in parentheses and may itself hold them.
    const auto open = stat.find('(');
    // Searching from the end finds the parenthesis that closes the name: "42 (a) b) S 1" gives the
    // name "a) b", and the fields after it begin with "S".
    const auto close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return TargetReadResult::NotRunning;
    target.name = stat.substr(open + 1, close - open - 1);
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    unsigned long long startTicks = 0;
    // Field 22 of the line; the state (field 3) is the first after the name.
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        if (index == 22)
            startTicks = std::stoull(field);
    }
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (ticksPerSecond > 0) {
        // With 100 ticks per second, 12345 ticks are 123 whole seconds after boot, and the 45 left
        // over give 45 * 1000 / 100 = 450 milliseconds. Multiplying before dividing keeps the
        // fraction.
        target.startSeconds = static_cast<std::time_t>(BootTimeSeconds() + startTicks / ticksPerSecond);
        target.startMilliseconds = static_cast<long>((startTicks % ticksPerSecond) * 1000 / ticksPerSecond);
    }

    char buffer[4096];
    // readlink writes no terminating zero, so only the returned length tells where the path ends.
    const ssize_t length = readlink(ProcPath(pid, "exe").c_str(), buffer, sizeof buffer - 1);
    if (length < 0) {
        if (errno == EACCES || errno == EPERM)
            return TargetReadResult::NotPermitted;
        // Kernel threads have no program; a process that just ended has none either.
        return access(ProcPath(pid, "stat").c_str(), F_OK) == 0 ? TargetReadResult::NoProgram
                                                                : TargetReadResult::NotRunning;
    }
    target.path.assign(buffer, static_cast<size_t>(length));
    const auto slash = target.path.rfind('/');
    // The kernel cuts the name in stat to 15 characters, so the program file's name replaces it.
    // If the file was removed while running, "/opt/tool (deleted)" gives the name "tool", while
    // `path` keeps the suffix.
    if (slash != std::string::npos && slash + 1 < target.path.size()) {
        std::string base = target.path.substr(slash + 1);
        const std::string deleted = " (deleted)";
        if (base.size() > deleted.size() && base.compare(base.size() - deleted.size(), deleted.size(), deleted) == 0)
            base.resize(base.size() - deleted.size());
        target.name = base;
    }
    return TargetReadResult::Ok;
}

std::vector<pid_t> ListProcessThreads(pid_t pid)
{
    std::vector<pid_t> threads;
    DIR* folder = opendir(ProcPath(pid, "task").c_str());
    if (!folder)
        return threads;
    while (dirent* entry = readdir(folder)) {
        // Skips "." and "..", which are not threads.
        if (entry->d_name[0] >= '0' && entry->d_name[0] <= '9')
            threads.push_back(static_cast<pid_t>(std::atol(entry->d_name)));
    }
    closedir(folder);
    return threads;
}

std::string ReadThreadName(pid_t pid, pid_t tid)
{
    std::string name;
    // The result can be ignored: a failed read leaves `name` empty, which is the answer for a
    // thread that has ended.
    ReadWholeFile(ProcPath(pid, "task/" + std::to_string(tid) + "/comm"), name);
    return TrimLineEnd(name);
}

std::string ThreadWaitStatePath(pid_t pid, pid_t tid)
{
    return ProcPath(pid, "task/" + std::to_string(tid) + "/syscall");
}

std::string ThreadRunTimePath(pid_t pid, pid_t tid)
{
    return ProcPath(pid, "task/" + std::to_string(tid) + "/schedstat");
}

pid_t ReadTracerPid(pid_t pid)
{
    return StatusNumber(pid, "TracerPid");
}
