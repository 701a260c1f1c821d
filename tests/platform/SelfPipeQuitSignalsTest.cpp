#include "platform/linux/SelfPipeQuitSignals.h"

#include "support/EventLoop.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

using Platform::QuitSignal;
using TestSupport::WaitUntil;

TEST(SelfPipeQuitSignals, EachSignalArrivesOnTheMainThreadAsItsRequest)
{
    Platform::Linux::SelfPipeQuitSignals watcher;
    QList<QuitSignal> received;
    watcher.Watch([&](QuitSignal signal) { received << signal; });

    for (const auto& [number, expected] :
         {std::pair{SIGTERM, QuitSignal::Terminate}, std::pair{SIGINT, QuitSignal::Interrupt},
          std::pair{SIGHUP, QuitSignal::HangUp}}) {
        received.clear();
        ASSERT_EQ(::kill(::getpid(), number), 0);
        ASSERT_TRUE(WaitUntil([&] { return !received.isEmpty(); }));
        EXPECT_EQ(received, QList<QuitSignal>{expected});
    }

    // Two at once are two requests.
    received.clear();
    ::kill(::getpid(), SIGTERM);
    ::kill(::getpid(), SIGTERM);
    ASSERT_TRUE(WaitUntil([&] { return received.size() == 2; }));
    watcher.Stop();
}

// A signal that comes before anyone watches (the first moments of main) is
// held, not fatal, and reaches the watcher once the event loop turns.
TEST(SelfPipeQuitSignals, ASignalBeforeTheWatchIsHeldForIt)
{
    ASSERT_TRUE(Platform::Linux::SelfPipeQuitSignals::CatchEarly());
    ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);

    Platform::Linux::SelfPipeQuitSignals watcher;
    QList<QuitSignal> received;
    watcher.Watch([&](QuitSignal signal) { received << signal; });
    ASSERT_TRUE(WaitUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QList<QuitSignal>{QuitSignal::Terminate});
    watcher.Stop();
}
