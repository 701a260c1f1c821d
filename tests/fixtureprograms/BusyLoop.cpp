// Spins in a function of its own until it is killed, so that a stack
// sampler has a known name to find. A second thread waits, idle.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace busyloop {

std::atomic<unsigned long long> iterations{0};

[[gnu::noinline]] void SpinInBusyLoop()
{
    for (;;)
        iterations.fetch_add(1, std::memory_order_relaxed);
}

} // namespace busyloop

int main()
{
    std::thread idle([] {
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    });
    idle.detach();
    std::puts("ready");
    std::fflush(stdout);
    busyloop::SpinInBusyLoop();
}
