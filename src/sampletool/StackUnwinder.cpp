#include "StackUnwinder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <elf.h>
#include <elfutils/libdwfl.h>
#include <memory>
#include <sys/ptrace.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// Deep enough for any real stack; a corrupt one ends here.
constexpr size_t unwinderMaxFrames = 512;
// The top of the stack copied while a thread is halted: the frames of
// nearly every stack. Deeper frames are read from the running thread; they
// belong to callers that are still waiting for the copied ones.
constexpr size_t unwinderStackWindow = 64 * 1024;
constexpr size_t unwinderPage = 4096;

#if defined(__x86_64__)
// Below the stack pointer, leaf functions may keep data without moving it.
constexpr unsigned long long unwinderRedZone = 128;
unsigned long long StackPointerOf(const user_regs_struct& registers)
{
    return registers.rsp;
}
bool SetInitialRegisters(Dwfl_Thread* thread, const user_regs_struct& r)
{
    // The DWARF numbering of x86-64; 16 is the return address column.
    const Dwarf_Word registers[17] = {r.rax, r.rdx, r.rcx, r.rbx, r.rsi, r.rdi, r.rbp, r.rsp, r.r8,
                                      r.r9,  r.r10, r.r11, r.r12, r.r13, r.r14, r.r15, r.rip};
    return dwfl_thread_state_registers(thread, 0, 17, registers);
}
#elif defined(__aarch64__)
constexpr unsigned long long unwinderRedZone = 0;
unsigned long long StackPointerOf(const user_regs_struct& registers)
{
    return registers.sp;
}
bool SetInitialRegisters(Dwfl_Thread* thread, const user_regs_struct& r)
{
    Dwarf_Word registers[32];
    for (int i = 0; i < 31; ++i)
        registers[i] = r.regs[i];
    registers[31] = r.sp;
    if (!dwfl_thread_state_registers(thread, 0, 32, registers))
        return false;
    dwfl_thread_state_register_pc(thread, r.pc);
    return true;
}
#else
#error "the sampling tool reads the registers of x86-64 and AArch64 threads only"
#endif

char* unwinderDebugInfoPath = nullptr;

const Dwfl_Callbacks unwinderCallbacks = {
    dwfl_linux_proc_find_elf,
    dwfl_standard_find_debuginfo,
    nullptr,
    &unwinderDebugInfoPath,
};

pid_t NoThreadList(Dwfl*, void*, void**)
{
    return 0;
}

// Any thread asked for is the one being walked.
bool WalkedThread(Dwfl*, pid_t, void* unwinder, void** threadArgument)
{
    *threadArgument = unwinder;
    return true;
}

bool ReadStackWord(Dwfl*, Dwarf_Addr address, Dwarf_Word* result, void* unwinder)
{
    unsigned long long word = 0;
    if (!static_cast<const StackUnwinder*>(unwinder)->ReadWord(address, word))
        return false;
    *result = word;
    return true;
}

bool InitialRegisters(Dwfl_Thread* thread, void* unwinder)
{
    const ThreadSnapshot* snapshot = static_cast<const StackUnwinder*>(unwinder)->Walking();
    return snapshot && SetInitialRegisters(thread, snapshot->registers);
}

const Dwfl_Thread_Callbacks unwinderThreadCallbacks = {
    NoThreadList, WalkedThread, ReadStackWord, InitialRegisters, nullptr, nullptr,
};

int CollectFrame(Dwfl_Frame* frame, void* argument)
{
    auto* addresses = static_cast<std::vector<unsigned long long>*>(argument);
    Dwarf_Addr pc = 0;
    bool activation = false;
    if (!dwfl_frame_pc(frame, &pc, &activation))
        return DWARF_CB_ABORT;
    // A return address points after the call; look up the call itself.
    addresses->push_back(activation || pc == 0 ? pc : pc - 1);
    return addresses->size() < unwinderMaxFrames ? DWARF_CB_OK : DWARF_CB_ABORT;
}

// The readable name, without a symbol version such as "@@GLIBC_2.34".
std::string Demangled(const char* symbol)
{
    std::string name(symbol);
    const auto version = name.find('@');
    if (version != std::string::npos && version > 0)
        name.resize(version);
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                      &std::free);
    return status == 0 && plain ? std::string(plain.get()) : name;
}

int LoadTablesOfModule(Dwfl_Module* module, void**, const char*, Dwarf_Addr, void*)
{
    Dwarf_Addr bias = 0;
    dwfl_module_getelf(module, &bias);
    dwfl_module_getsymtab(module);
    dwfl_module_eh_cfi(module, &bias);
    return DWARF_CB_OK;
}

std::string BaseName(const char* path)
{
    std::string text = path ? path : "";
    const auto slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

} // namespace

StackUnwinder::~StackUnwinder()
{
    if (mDwfl)
        dwfl_end(mDwfl);
}

bool StackUnwinder::Open(pid_t pid, std::string& error)
{
    mPid = pid;
    mDwfl = dwfl_begin(&unwinderCallbacks);
    if (!mDwfl) {
        error = std::string("The stack reader could not start: ") + dwfl_errmsg(-1) + ".";
        return false;
    }
    dwfl_report_begin(mDwfl);
    const int reported = dwfl_linux_proc_report(mDwfl, pid);
    dwfl_report_end(mDwfl, nullptr, nullptr);
    if (reported != 0) {
        error = "The loaded files of process " + std::to_string(pid) + " could not be read.";
        return false;
    }
    if (!dwfl_attach_state(mDwfl, nullptr, pid, &unwinderThreadCallbacks, this)) {
        error = "The threads of process " + std::to_string(pid) + " could not be read.";
        return false;
    }
    LoadModuleTables();
    return true;
}

// Files, symbol tables and unwind tables are read on first use; reading them
// now keeps that work out of the first samples. One set serves every sample.
void StackUnwinder::LoadModuleTables()
{
    dwfl_getmodules(mDwfl, LoadTablesOfModule, nullptr, 0);
}

bool StackUnwinder::Read(pid_t tid, ThreadSnapshot& snapshot)
{
    iovec registers{&snapshot.registers, sizeof snapshot.registers};
    if (ptrace(PTRACE_GETREGSET, tid, reinterpret_cast<void*>(NT_PRSTATUS), &registers) != 0
        || registers.iov_len != sizeof snapshot.registers)
        return false;
    // One read of the stack's top, in pages: a partial read stops at the
    // first page that is not there (the end of the stack).
    const unsigned long long start = StackPointerOf(snapshot.registers) - unwinderRedZone;
    if (!snapshot.stack)
        snapshot.stack.reset(new unsigned char[unwinderStackWindow]);
    iovec local{snapshot.stack.get(), unwinderStackWindow};
    iovec remote[unwinderStackWindow / unwinderPage + 1];
    size_t count = 0;
    unsigned long long at = start;
    const unsigned long long end = start + unwinderStackWindow;
    while (at < end && count < std::size(remote)) {
        const unsigned long long pageEnd = (at / unwinderPage + 1) * unwinderPage;
        const unsigned long long next = pageEnd < end ? pageEnd : end;
        remote[count++] = iovec{reinterpret_cast<void*>(at), static_cast<size_t>(next - at)};
        at = next;
    }
    const ssize_t got = process_vm_readv(tid, &local, 1, remote, count, 0);
    snapshot.stackStart = start;
    snapshot.stackSize = got > 0 ? static_cast<size_t>(got) : 0;
    return true;
}

bool StackUnwinder::ReadWord(unsigned long long address, unsigned long long& word) const
{
    if (mWalking && address >= mWalking->stackStart
        && address - mWalking->stackStart + sizeof word <= mWalking->stackSize) {
        std::memcpy(&word, mWalking->stack.get() + (address - mWalking->stackStart), sizeof word);
        return true;
    }
    iovec local{&word, sizeof word};
    iovec remote{reinterpret_cast<void*>(address), sizeof word};
    return process_vm_readv(mPid, &local, 1, &remote, 1, 0) == static_cast<ssize_t>(sizeof word);
}

std::vector<unsigned long long> StackUnwinder::Addresses(pid_t tid, const ThreadSnapshot& snapshot)
{
    std::vector<unsigned long long> addresses;
    mWalking = &snapshot;
    // An error at the bottom of the stack is normal; the frames read so far count.
    dwfl_getthread_frames(mDwfl, tid, CollectFrame, &addresses);
    mWalking = nullptr;
    return addresses;
}

const std::string& StackUnwinder::FrameName(unsigned long long address)
{
    auto found = mNames.find(address);
    if (found != mNames.end())
        return found->second;
    std::string name;
    Dwfl_Module* module = dwfl_addrmodule(mDwfl, address);
    if (!module) {
        char text[32];
        std::snprintf(text, sizeof text, "0x%llx", address);
        name = std::string("???  (") + text + ")";
    } else {
        const char* file = dwfl_module_info(module, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        const char* symbol = dwfl_module_addrname(module, address);
        name = (symbol ? Demangled(symbol) : std::string("???")) + "  (in " + BaseName(file) + ")";
    }
    return mNames.emplace(address, std::move(name)).first->second;
}
