#pragma once

// What /proc tells about the sampled process: its name, program and start.
#include <ctime>
#include <string>
#include <sys/types.h>
#include <vector>

struct TargetProcess {
    pid_t pid = 0;
    std::string name;
    std::string path;
    std::time_t startSeconds = 0;
    long startMilliseconds = 0;
};

enum class TargetReadResult { Ok, NotRunning, NotPermitted, NoProgram };

TargetReadResult ReadTargetProcess(pid_t pid, TargetProcess& target);

// The thread ids of the process now; empty once it has ended.
std::vector<pid_t> ListProcessThreads(pid_t pid);

// The thread's name as the kernel keeps it ("" when it has ended).
std::string ReadThreadName(pid_t pid, pid_t tid);

// The file that tells the call a thread waits in, with its arguments,
// stack pointer and program counter, or "running".
std::string ThreadWaitStatePath(pid_t pid, pid_t tid);
// The file that tells the processor time a thread has had.
std::string ThreadRunTimePath(pid_t pid, pid_t tid);

// The process that traces this one, 0 when none does.
pid_t ReadTracerPid(pid_t pid);
