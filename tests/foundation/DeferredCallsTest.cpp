#include "foundation/DeferredCalls.h"
#include "foundation/DeferredCallsTesting.h"

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// An object's calls: kept apart from another object's of the same name,
// replaced and cancelled by name or all at once, and never run once the
// object is gone. Time moves on with RunPending and RunNow, not the clock.
TEST(DeferredCalls, AnObjectsCallsAreItsOwnAndGoWithIt)
{
    QStringList ran;
    auto first = std::make_unique<QObject>();
    auto second = std::make_unique<QObject>();
    DeferredCalls::CallLater(first.get(), QStringLiteral("Step"), 20, [&] { ran << QStringLiteral("first"); });
    DeferredCalls::CallLater(second.get(), QStringLiteral("Step"), 30, [&] { ran << QStringLiteral("second"); });
    EXPECT_EQ(DeferredCalls::PendingDelay(DeferredCalls::OwnKey(first.get(), QStringLiteral("Step"))), 20);
    EXPECT_EQ(DeferredCalls::PendingDelay(DeferredCalls::OwnKey(second.get(), QStringLiteral("Step"))), 30);

    // A call of the same name replaces the pending one.
    DeferredCalls::CallLater(first.get(), QStringLiteral("Step"), 5, [&] { ran << QStringLiteral("first again"); });
    EXPECT_TRUE(DeferredCallsTesting::RunNow(DeferredCalls::OwnKey(first.get(), QStringLiteral("Step"))));
    EXPECT_FALSE(DeferredCallsTesting::RunNow(DeferredCalls::OwnKey(first.get(), QStringLiteral("Step"))));
    EXPECT_EQ(ran, QStringList{QStringLiteral("first again")});

    // Cancelling by name and all at once touches only that object's calls.
    DeferredCalls::CallLater(first.get(), QStringLiteral("Step"), 1, [&] { ran << QStringLiteral("cancelled"); });
    DeferredCalls::CallLater(first.get(), QStringLiteral("Other"), 1, [&] { ran << QStringLiteral("cancelled"); });
    DeferredCalls::Cancel(first.get(), QStringLiteral("Step"));
    EXPECT_FALSE(DeferredCalls::IsPending(DeferredCalls::OwnKey(first.get(), QStringLiteral("Step"))));
    EXPECT_TRUE(DeferredCalls::IsPending(DeferredCalls::OwnKey(first.get(), QStringLiteral("Other"))));
    DeferredCalls::CancelAll(first.get());
    EXPECT_FALSE(DeferredCalls::IsPending(DeferredCalls::OwnKey(first.get(), QStringLiteral("Other"))));
    EXPECT_TRUE(DeferredCalls::IsPending(DeferredCalls::OwnKey(second.get(), QStringLiteral("Step"))));

    // The owner is gone before its time: nothing runs.
    const QString secondKey = DeferredCalls::OwnKey(second.get(), QStringLiteral("Step"));
    second.reset();
    EXPECT_TRUE(DeferredCallsTesting::RunNow(secondKey));
    EXPECT_EQ(ran, QStringList{QStringLiteral("first again")});
    DeferredCalls::Cancel(secondKey);
}
