// Spins in a function of its own until it is killed, so that a stack
// sampler has a known name to find. A second thread waits, idle.
//   --idle N          N threads wait for good in a function of their own
//   --alternating     one more thread waits in two functions by turns
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace busyloop {

std::atomic<unsigned long long> iterations{0};
// Threads started to wait for good, and those already in their function.
int waiters = 0;
std::atomic<int> waiting{0};

// Says "ready" only once every waiting thread is in its function and from
// inside this one, so that the first sample already finds each in place.
[[gnu::noinline]] void SpinInBusyLoop()
{
    while (waiting.load() < waiters)
        std::this_thread::yield();
    std::puts("ready");
    std::fflush(stdout);
    for (;;)
        iterations.fetch_add(1, std::memory_order_relaxed);
}

[[gnu::noinline]] void WaitForever()
{
    std::mutex mutex;
    std::condition_variable never;
    std::unique_lock<std::mutex> lock(mutex);
    waiting.fetch_add(1);
    for (;;)
        never.wait(lock);
}

[[gnu::noinline]] void WaitInFirstPlace()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

[[gnu::noinline]] void WaitInSecondPlace()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

} // namespace busyloop

int main(int argc, char** argv)
{
    std::thread idle([] {
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    });
    idle.detach();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--idle") == 0 && i + 1 < argc) {
            for (int count = std::atoi(argv[++i]); count > 0; --count, ++busyloop::waiters)
                std::thread(busyloop::WaitForever).detach();
        } else if (std::strcmp(argv[i], "--alternating") == 0) {
            std::thread([] {
                for (;;) {
                    busyloop::WaitInFirstPlace();
                    busyloop::WaitInSecondPlace();
                }
            }).detach();
        }
    }
    busyloop::SpinInBusyLoop();
}
