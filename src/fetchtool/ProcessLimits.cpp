#include "ProcessLimits.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Enough for Qt, its TLS back end and the capped reply several times over.
constexpr rlim_t kAddressSpaceBytes = rlim_t(1) << 30;

} // namespace

namespace ProcessLimits {

bool DieWithParent()
{
    const pid_t parent = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have gone before the request above took effect.
    return ::getppid() == parent;
}

void EndAfter(int seconds)
{
    // SIGALRM's default action ends the process.
    std::signal(SIGALRM, SIG_DFL);
    ::alarm(unsigned(seconds));
}

void LimitAddressSpace()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizers reserve terabytes of shadow memory up front.
#else
    const rlimit limit{kAddressSpaceBytes, kAddressSpaceBytes};
    ::setrlimit(RLIMIT_AS, &limit);
#endif
}

} // namespace ProcessLimits
