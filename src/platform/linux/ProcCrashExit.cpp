#include "platform/linux/ProcCrashExit.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

// The parent of a process from /proc/<pid>/stat; -1 when it cannot be read.
pid_t ParentOf(const char* pidText)
{
    char path[64];
    std::snprintf(path, sizeof(path), "/proc/%s/stat", pidText);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    char buffer[512];
    const ssize_t count = ::read(fd, buffer, sizeof(buffer) - 1);
    ::close(fd);
    if (count <= 0) {
        return -1;
    }
    buffer[count] = '\0';
    // The command name may hold spaces and parentheses; the fields after it
    // begin behind its last closing parenthesis: " <state> <ppid> ...".
    const char* end = std::strrchr(buffer, ')');
    if (!end) {
        return -1;
    }
    char state = 0;
    int parent = -1;
    if (std::sscanf(end + 1, " %c %d", &state, &parent) != 2) {
        return -1;
    }
    return parent;
}

// Looks without reaping, so whoever started the child still collects it.
bool Ended(pid_t child)
{
    siginfo_t info = {};
    if (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
        return errno == ECHILD;
    }
    return info.si_pid == child;
}

void SleepMs(int ms)
{
    struct timespec pause = {0, ms * 1000000L};
    ::nanosleep(&pause, nullptr);
}

} // namespace

std::vector<pid_t> ProcCrashExit::ChildrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    DIR* proc = ::opendir("/proc");
    if (!proc) {
        return children;
    }
    while (const dirent* entry = ::readdir(proc)) {
        const char* name = entry->d_name;
        if (name[0] < '1' || name[0] > '9') {
            continue;
        }
        if (ParentOf(name) == parent) {
            children.push_back(static_cast<pid_t>(std::atoi(name)));
        }
    }
    ::closedir(proc);
    return children;
}

void ProcCrashExit::StopChildTools()
{
    // A child stays this process's until it is reaped, so its number cannot
    // have passed to another process meanwhile.
    const std::vector<pid_t> children = ChildrenOf(::getpid());
    for (pid_t child : children) {
        ::kill(child, SIGTERM);
    }
    std::vector<pid_t> running = children;
    for (int waited = 0; !running.empty() && waited < kGraceMs; waited += 10) {
        std::erase_if(running, Ended);
        if (!running.empty()) {
            SleepMs(10);
        }
    }
    for (pid_t child : running) {
        ::kill(child, SIGKILL);
        siginfo_t info = {};
        ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT);
    }
}

void ProcCrashExit::ExitNow(int code)
{
    std::fflush(nullptr);
    ::_exit(code);
}

} // namespace Platform::Linux
