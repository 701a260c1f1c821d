#pragma once

// Walks the stack of a halted thread with elfutils and names each frame
// from the symbol tables and debug information of the loaded files.
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

struct Dwfl;

class StackUnwinder {
public:
    StackUnwinder() = default;
    ~StackUnwinder();
    StackUnwinder(const StackUnwinder&) = delete;
    StackUnwinder& operator=(const StackUnwinder&) = delete;

    // Reads the process's loaded files; false with a sentence in `error`.
    bool Open(pid_t pid, std::string& error);
    // The thread's frames, outermost first. The thread must be halted.
    std::vector<std::string> Frames(pid_t tid);

private:
    const std::string& FrameName(unsigned long long address);

    Dwfl* mDwfl = nullptr;
    std::unordered_map<unsigned long long, std::string> mNames;
};
