#include "StackUnwinder.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <memory>

namespace {

// Deep enough for any real stack; a corrupt one ends here.
constexpr size_t unwinderMaxFrames = 512;

char* unwinderDebugInfoPath = nullptr;

const Dwfl_Callbacks unwinderCallbacks = {
    dwfl_linux_proc_find_elf,
    dwfl_standard_find_debuginfo,
    nullptr,
    &unwinderDebugInfoPath,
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
    // The tool halts the threads itself; elfutils must not attach on its own.
    if (dwfl_linux_proc_attach(mDwfl, pid, true) != 0) {
        error = "The threads of process " + std::to_string(pid) + " could not be read.";
        return false;
    }
    LoadModuleTables();
    return true;
}

// Files, symbol tables and unwind tables are read on first use; reading them
// now keeps that work out of the first halts of the target.
void StackUnwinder::LoadModuleTables()
{
    dwfl_getmodules(mDwfl, LoadTablesOfModule, nullptr, 0);
}

std::vector<unsigned long long> StackUnwinder::Addresses(pid_t tid)
{
    std::vector<unsigned long long> addresses;
    // An error at the bottom of the stack is normal; the frames read so far count.
    dwfl_getthread_frames(mDwfl, tid, CollectFrame, &addresses);
    return addresses;
}

std::vector<std::string> StackUnwinder::Names(const std::vector<unsigned long long>& addresses)
{
    std::vector<std::string> names;
    names.reserve(addresses.size());
    for (auto it = addresses.rbegin(); it != addresses.rend(); ++it)
        names.push_back(FrameName(*it));
    return names;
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
