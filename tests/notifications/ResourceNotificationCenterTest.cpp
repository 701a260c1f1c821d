/*
 * Feeds the notification bridge the callbacks a service would make and reads back the plain
 * QVariantMap events it queues. TakeEvents() hands over the queue and empties it, so a test makes
 * its calls first and then judges the whole batch at once. The cases cover the bounded queue under
 * concurrent writers, the effect of stopping, the options given for a foreground alert, the
 * trimming of long text and the strict check of click payloads. No bridge is shared between tests,
 * so their order does not matter.
 */
#include "notifications/ResourceNotificationCenter.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// The keys come from PayloadKeys(), so the helper follows that list. The tests below rely on it
// holding 15 keys, and removing or adding one gives their 14 and 16 key cases.
QVariantMap GoodUserInfo()
{
    QVariantMap info;
    for (const QString& key : ResourceNotificationCenter::PayloadKeys()) {
        info.insert(key, QStringLiteral("x"));
    }
    return info;
}

// The map is taken by value and moved on, so a caller that passes a named map keeps its own copy.
Platform::NotificationResponse Click(const QString& identifier, QVariantMap info = GoodUserInfo())
{
    return {Platform::DefaultNotificationAction(), identifier, std::move(info)};
}

TEST(ResourceNotificationCenter, KeepsTheNewest64EventsQueuedFromManyThreads)
{
    ResourceNotificationCenter bridge;
    constexpr int kThreads = 8;
    // 8 threads of 40 make 320 events for 64 places, so 256 must be dropped. One thread can fill
    // at most 40 places, which means the survivors come from at least two threads.
    constexpr int kEach = 40;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&bridge, t] {
            for (int i = 0; i < kEach; ++i) {
                // The tag names thread and index, such as "t3:17", so that order within a thread
                // can be checked whatever the interleaving was.
                bridge.AuthorizationCompleted(true, QString(), QStringLiteral("t%1:%2").arg(t).arg(i));
            }
        });
    }
    // Joining first guarantees that every event is in before the queue is read, and that no thread
    // still uses the bridge when it is destroyed.
    for (std::thread& thread : threads) {
        thread.join();
    }
    const QList<QVariantMap> events = bridge.TakeEvents();
    ASSERT_EQ(events.size(), ResourceNotificationCenter::kQueueLimit);
    // Only the newest survive, so what is left of each thread is an unbroken
    // run of its own events that ends with its last one.
    QHash<QString, int> last;
    for (const QVariantMap& event : events) {
        const QStringList parts = event.value(QStringLiteral("tag")).toString().split(QLatin1Char(':'));
        ASSERT_EQ(parts.size(), 2);
        const int index = parts.at(1).toInt();
        // The first survivor of a thread may have any index; from then on each must be one higher.
        // A thread whose events were all dropped is simply absent from the map.
        if (last.contains(parts.at(0))) {
            EXPECT_EQ(index, last.value(parts.at(0)) + 1);
        }
        last.insert(parts.at(0), index);
    }
    for (auto it = last.cbegin(); it != last.cend(); ++it) {
        EXPECT_EQ(it.value(), kEach - 1) << it.key().toStdString();
    }
    EXPECT_TRUE(bridge.TakeEvents().isEmpty());
}

TEST(ResourceNotificationCenter, DropsTheOldestOf65AndEverythingAfterStopping)
{
    ResourceNotificationCenter bridge;
    // The tags run from "0" to "64", so the one event over the limit pushes out "0" and leaves "1"
    // in front.
    for (int i = 0; i < 65; ++i) {
        bridge.AuthorizationCompleted(true, QString(), QString::number(i));
    }
    const QList<QVariantMap> events = bridge.TakeEvents();
    ASSERT_EQ(events.size(), 64);
    EXPECT_EQ(events.first().value(QStringLiteral("tag")), QStringLiteral("1"));

    // One event goes in before the stop and one after it. Neither may come out, so stopping
    // discards what is waiting as well as refusing what follows.
    bridge.AuthorizationCompleted(true, QString(), QStringLiteral("queued"));
    bridge.StopAccepting();
    bridge.AuthorizationCompleted(true, QString(), QStringLiteral("late"));
    EXPECT_TRUE(bridge.TakeEvents().isEmpty());

    // Starting at 99 shows that WillPresent() really writes 0 after the stop, even though
    // presentation has been allowed.
    qint64 options = 99;
    bridge.SetPresentationAllowed(true);
    bridge.WillPresent(QStringLiteral("Vantrel.Resource.1"), options);
    EXPECT_EQ(options, 0);
}

TEST(ResourceNotificationCenter, PresentsOnlyItsOwnAlertsAndOnlyWhenAllowed)
{
    ResourceNotificationCenter bridge;
    qint64 options = 7;
    // A foreign identifier must leave the options as they were, whereas an own one is overwritten,
    // with 0 until presentation is allowed. The lower-case identifier below counts as own, so the
    // prefix is compared without regard to case.
    bridge.WillPresent(QStringLiteral("Other.Thing"), options);
    EXPECT_EQ(options, 7);
    bridge.WillPresent(QStringLiteral("vantrel.resource.5"), options);
    EXPECT_EQ(options, 0);
    bridge.SetPresentationAllowed(true);
    bridge.WillPresent(QStringLiteral("Vantrel.Resource.5"), options);
    EXPECT_EQ(options, 24);
}

TEST(ResourceNotificationCenter, MakesEventsOfCopiedBoundedValues)
{
    ResourceNotificationCenter bridge;
    // A tag that is not a string, here 42, becomes an empty string, and the error of 2000
    // characters is cut to 1024.
    bridge.AuthorizationCompleted(false, QString(2000, u'e'), 42);
    const Platform::NotificationSettings settings{2, 1, 2};
    bridge.SettingsCompleted(&settings, QString(300, u't'));
    bridge.SettingsCompleted(nullptr, QStringLiteral("settings:9"));
    // With an empty identifier the event takes it from the tag. The foreign request after it
    // leaves no event, so five calls give four events.
    bridge.RequestAdded(QString(), QStringLiteral("refused"), QStringLiteral("Vantrel.Resource.1.2:3.4"));
    bridge.RequestAdded(QStringLiteral("Someone.Else.1"), QString(), QStringLiteral("Someone.Else.1"));
    const QList<QVariantMap> events = bridge.TakeEvents();
    ASSERT_EQ(events.size(), 4);
    EXPECT_EQ(events[0].value(QStringLiteral("kind")), QStringLiteral("authorization"));
    EXPECT_EQ(events[0].value(QStringLiteral("granted")), false);
    EXPECT_EQ(events[0].value(QStringLiteral("error")).toString().size(), 1024);
    EXPECT_EQ(events[0].value(QStringLiteral("tag")), QString());
    EXPECT_EQ(events[1].value(QStringLiteral("tag")).toString().size(), 256);
    EXPECT_EQ(events[1].value(QStringLiteral("alertSetting")), 1);
    EXPECT_EQ(events[2].value(QStringLiteral("tag")), QStringLiteral("settings:9"));
    EXPECT_EQ(events[2].value(QStringLiteral("failed")), true) << "a failed read is an answer too";
    EXPECT_EQ(events[3].value(QStringLiteral("identifier")), QStringLiteral("Vantrel.Resource.1.2:3.4"));
    EXPECT_EQ(events[3].value(QStringLiteral("error")), QStringLiteral("refused"));
}

// Click payloads are judged whole: one bad value drops the click, where the long error and tag
// above were merely shortened.
TEST(ResourceNotificationCenter, TakesAClickOnlyWithAStrictPayload)
{
    const QString own = QStringLiteral("Vantrel.Resource.");
    struct Case {
        const char* what;
        Platform::NotificationResponse response;
        bool queued;
    };
    QVariantMap fourteen = GoodUserInfo();
    fourteen.remove(QStringLiteral("name"));
    QVariantMap sixteen = GoodUserInfo();
    sixteen.insert(QStringLiteral("title"), QStringLiteral("x"));
    // The key count stays right here, so what gets this click refused is the value being an int
    // and not a string.
    QVariantMap numeric = GoodUserInfo();
    numeric.insert(QStringLiteral("pid"), 500);
    QVariantMap tooLong = GoodUserInfo();
    tooLong.insert(QStringLiteral("path"), QString(4097, u'p'));
    QVariantMap longest = GoodUserInfo();
    longest.insert(QStringLiteral("path"), QString(4096, u'p'));
    QVariantMap nul = GoodUserInfo();
    nul.insert(QStringLiteral("name"), QStringLiteral("a") + QChar(u'\0'));
    // The prefix has 17 characters, so 239 nines reach the limit of 256 exactly and 240 go one
    // past it.
    const std::vector<Case> cases{
        {"a good click", Click(own + QStringLiteral("1")), true},
        {"an identifier of 256", Click(own + QString(256 - own.size(), u'9')), true},
        {"an identifier of 257", Click(own + QString(257 - own.size(), u'9')), false},
        {"another origin", Click(QStringLiteral("Other.1")), false},
        {"another action", {QStringLiteral("dismiss"), own + QStringLiteral("1"), GoodUserInfo()}, false},
        {"14 keys", Click(own + QStringLiteral("1"), fourteen), false},
        {"16 keys", Click(own + QStringLiteral("1"), sixteen), false},
        {"a number", Click(own + QStringLiteral("1"), numeric), false},
        {"4097 characters", Click(own + QStringLiteral("1"), tooLong), false},
        {"4096 characters", Click(own + QStringLiteral("1"), longest), true},
        {"a NUL", Click(own + QStringLiteral("1"), nul), false},
    };
    for (const Case& test : cases) {
        // A new bridge for each case keeps one case's event from being counted in the next.
        ResourceNotificationCenter bridge;
        bridge.ResponseReceived(&test.response);
        const QList<QVariantMap> events = bridge.TakeEvents();
        EXPECT_EQ(events.size(), test.queued ? 1 : 0) << test.what;
        // EXPECT_EQ does not end the test, so the size is checked again before events[0] is read.
        if (test.queued && events.size() == 1) {
            EXPECT_EQ(events[0].value(QStringLiteral("payload")).toMap().size(), 15) << test.what;
        }
    }
    ResourceNotificationCenter bridge;
    bridge.ResponseReceived(nullptr);
    EXPECT_TRUE(bridge.TakeEvents().isEmpty());
}

} // namespace
