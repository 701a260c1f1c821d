/*
 * Puts a pthread_create in front of the C library's, so that a new thread first runs a wrapper
 * that sets up its signal stack and then the caller's routine. The routine and its argument travel
 * in a heap-allocated ThreadStart, which the new thread frees, or the creating one when no thread
 * came of it. A thread not started this way, such as the main one, can ask for a stack itself.
 */
#include "platform/linux/ThreadSignalStack.h"

#include <cerrno>
#include <csignal>
#include <new>

#include <dlfcn.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Room for the crash handler: it formats a few lines and walks the stack.
constexpr size_t kSignalStackBytes = 64 * 1024;

using ThreadCreate = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

ThreadCreate NextThreadCreate()
{
    // RTLD_NEXT skips this definition; a plain lookup could find it again and recurse without end.
    static const auto next = reinterpret_cast<ThreadCreate>(::dlsym(RTLD_NEXT, "pthread_create"));
    return next;
}

bool HasSignalStack()
{
    stack_t current{};
    return ::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE) && current.ss_size > 0;
}

// The stack with a guard page below it; none when memory is short.
void* MapSignalStack(size_t& mapped)
{
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    // With 4 KiB pages this maps 68 KiB: stacks grow downwards, so an overflow runs into the guard
    // page instead of a neighbouring mapping.
    mapped = kSignalStackBytes + page;
    void* memory = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED) {
        return nullptr;
    }
    ::mprotect(memory, page, PROT_NONE);
    stack_t stack{};
    stack.ss_sp = static_cast<char*>(memory) + page;
    stack.ss_size = kSignalStackBytes;
    if (::sigaltstack(&stack, nullptr) != 0) {
        ::munmap(memory, mapped);
        return nullptr;
    }
    return memory;
}

// Set for the life of one thread; taken away before its memory goes, also
// when the thread ends through pthread_exit or cancellation.
class ThreadSignalStack {
public:
    ThreadSignalStack()
    {
        if (!HasSignalStack()) {
            mMemory = MapSignalStack(mMapped);
        }
    }
    ~ThreadSignalStack()
    {
        // Null when the thread already had a stack, which is not ours to switch off, or when none
        // could be mapped.
        if (!mMemory) {
            return;
        }
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
        ::munmap(mMemory, mMapped);
    }
    ThreadSignalStack(const ThreadSignalStack&) = delete;
    ThreadSignalStack& operator=(const ThreadSignalStack&) = delete;

private:
    void* mMemory = nullptr;
    size_t mMapped = 0;
};

struct ThreadStart {
    void* (*Routine)(void*);
    void* Argument;
};

void* StartWithSignalStack(void* raw)
{
    // Copied and freed before the routine runs, since a routine that ends in pthread_exit never
    // returns here.
    const ThreadStart start = *static_cast<ThreadStart*>(raw);
    delete static_cast<ThreadStart*>(raw);
    const ThreadSignalStack stack;
    return start.Routine(start.Argument);
}

} // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*),
                              void* argument)
{
    const ThreadCreate next = NextThreadCreate();
    if (!next) {
        return EAGAIN;
    }
    auto* start = new (std::nothrow) ThreadStart{routine, argument};
    if (!start) {
        // Without memory for the wrapper the thread still starts, only without a signal stack.
        return next(thread, attributes, routine, argument);
    }
    const int result = next(thread, attributes, StartWithSignalStack, start);
    if (result != 0) {
        delete start;
    }
    return result;
}

namespace Platform::Linux {

bool GiveThisThreadASignalStack()
{
    size_t mapped = 0;
    return HasSignalStack() || MapSignalStack(mapped) != nullptr;
}

} // namespace Platform::Linux
