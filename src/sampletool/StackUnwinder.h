#pragma once

// Walks the stacks of a process's threads with elfutils and names each frame
// from the symbol tables and debug information of the loaded files. A thread
// is halted only while its registers and the top of its stack are copied;
// the walk reads the copy while the thread runs again.
#include <memory>
#include <string>
#include <sys/types.h>
#include <sys/user.h>
#include <unordered_map>
#include <vector>

struct Dwfl;

// A halted thread as the tool copied it.
struct ThreadSnapshot {
    user_regs_struct registers{};
    unsigned long long stackStart = 0;
    // Filled by the read, never cleared first: only `stackSize` bytes count.
    std::unique_ptr<unsigned char[]> stack;
    size_t stackSize = 0;
};

class StackUnwinder {
public:
    StackUnwinder() = default;
    ~StackUnwinder();
    StackUnwinder(const StackUnwinder&) = delete;
    StackUnwinder& operator=(const StackUnwinder&) = delete;

    // Reads the process's loaded files, with their symbols and unwind
    // tables, while its threads still run; false with a sentence in `error`.
    bool Open(pid_t pid, std::string& error);
    // Copies the registers and the top of the stack of a halted thread.
    bool Read(pid_t tid, ThreadSnapshot& snapshot);
    // The addresses of the frames of a copied thread, innermost first.
    std::vector<unsigned long long> Addresses(pid_t tid, const ThreadSnapshot& snapshot);
    // The name of the frame at an address, with the file it lies in.
    const std::string& FrameName(unsigned long long address);

    // Used by the walk.
    bool ReadWord(unsigned long long address, unsigned long long& word) const;
    const ThreadSnapshot* Walking() const { return mWalking; }

private:
    void LoadModuleTables();

    pid_t mPid = 0;
    Dwfl* mDwfl = nullptr;
    const ThreadSnapshot* mWalking = nullptr;
    std::unordered_map<unsigned long long, std::string> mNames;
};
