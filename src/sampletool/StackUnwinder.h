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

    // Reads the process's loaded files, with their symbols and unwind
    // tables, while its threads still run; false with a sentence in `error`.
    bool Open(pid_t pid, std::string& error);
    // The addresses of the thread's frames, innermost first. The thread must
    // be halted; naming them waits until it runs again.
    std::vector<unsigned long long> Addresses(pid_t tid);
    // The names of frames, outermost first.
    std::vector<std::string> Names(const std::vector<unsigned long long>& addresses);

private:
    void LoadModuleTables();
    const std::string& FrameName(unsigned long long address);

    Dwfl* mDwfl = nullptr;
    std::unordered_map<unsigned long long, std::string> mNames;
};
