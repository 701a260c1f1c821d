/*
 * Drives DBusNotificationCenter over private buses, once against a real dunst and otherwise
 * against a small service whose ids start at 1, or against no service at all. The center answers
 * through its delegate, a Recorder that turns each completion into a line of text, and the tests
 * wait for the number of lines to grow before they compare. To show that a signal was ignored, a
 * marker signal is sent after it on the same connection and waited for. Client connections are
 * found by name, so a test and its center share one.
 */
#include "platform/linux/DBusNotificationCenter.h"

#include "support/NotificationDaemon.h"

#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>

#include <gtest/gtest.h>

#include <mutex>

namespace {

// Keeps what the service answered.
class Recorder final : public Platform::NotificationCenterDelegate {
public:
    void AuthorizationCompleted(bool granted, const QString& error, const QVariant& tag) override
    {
        // The same lock guards every access to the two lists, so a callback may come on another
        // thread than the one that reads them.
        std::lock_guard lock(mLock);
        // Error and tag go in with one arg() call, so a percent sign with a digit in the error
        // text is not taken for the tag's place.
        mLines << QStringLiteral("authorization %1 %2 %3").arg(granted).arg(error, tag.toString());
    }
    void SettingsCompleted(const Platform::NotificationSettings* settings, const QVariant& tag) override
    {
        std::lock_guard lock(mLock);
        // A null pointer means that no settings could be had. That line carries no tag, so it does
        // not tell which read it answers.
        mLines << (settings ? QStringLiteral("settings %1 %2 %3 %4")
                                  .arg(settings->Authorization)
                                  .arg(settings->AlertSetting)
                                  .arg(settings->CenterSetting)
                                  .arg(tag.toString())
                            : QStringLiteral("no settings"));
    }
    void RequestAdded(const QString& identifier, const QString& error, const QVariant& tag) override
    {
        std::lock_guard lock(mLock);
        mLines << QStringLiteral("added %1 [%2] %3").arg(identifier, error, tag.toString());
    }
    void ResponseReceived(const Platform::NotificationResponse* response) override
    {
        std::lock_guard lock(mLock);
        // Copied, so the list does not depend on how long the caller keeps the response.
        mResponses.append(*response);
    }
    // Leaves the value behind the reference as the caller set it.
    void WillPresent(const QString&, qint64&) override {}

    QStringList Lines()
    {
        // Returns a copy made under the lock, which the tests can poll while further lines come
        // in.
        std::lock_guard lock(mLock);
        return mLines;
    }
    QList<Platform::NotificationResponse> Responses()
    {
        std::lock_guard lock(mLock);
        return mResponses;
    }

private:
    std::mutex mLock;
    QStringList mLines;
    QList<Platform::NotificationResponse> mResponses;
};

// Counts the marker signal that a forging connection sends after its forgeries.
class MarkerCatcher : public QObject {
    Q_OBJECT
public:
    // Needs no lock: QtDBus delivers the signal in the receiver's own thread, from the event loop
    // the test runs while it waits.
    int Count = 0;
public Q_SLOTS:
    void Caught() { ++Count; }
};

// A notification service of the test's own that numbers its notifications
// from 1, as a freshly started daemon does. With HoldAnswers set, Notify is
// answered only when Answer() is called.
class CountingNotificationService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    bool HoldAnswers = false;
    // The calls not yet answered, in the order they came. They have no id until Answer() gives
    // them one.
    QList<QDBusMessage> Held;

    bool Start(QDBusConnection bus)
    {
        mBus = bus;
        // The object is registered before the name, so whoever sees the name taken also finds the
        // object behind it.
        return mBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                   QDBusConnection::ExportAllSlots)
               && mBus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    // Gives up the name only. The object and the connection stay, so Answer() can still reply to
    // calls that came in before.
    void Stop() { mBus.unregisterService(QStringLiteral("org.freedesktop.Notifications")); }
    void Answer()
    {
        for (const QDBusMessage& call : std::as_const(Held)) {
            // The id is counted here and not when the call came in. It is a quint32, which goes
            // out as the same D-Bus type as the uint that Notify returns.
            mBus.send(call.createReply(QVariant::fromValue(++mLastId)));
        }
        // Without this a second Answer() would reply to the same calls again.
        Held.clear();
    }
    void Click(quint32 id)
    {
        QDBusMessage click = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                        QStringLiteral("org.freedesktop.Notifications"),
                                                        QStringLiteral("ActionInvoked"));
        // The id goes out as an unsigned 32-bit number and the action as a string, the arguments
        // ActionInvoked has in the notification interface.
        click << id << QStringLiteral("default");
        mBus.send(click);
    }
    void SendMarker()
    {
        // The bus keeps the order of one sender's messages, so a client that has caught the marker
        // has already received every click sent before it.
        mBus.send(QDBusMessage::createSignal(QStringLiteral("/vantrel/test"), QStringLiteral("org.vantrel.Test"),
                                             QStringLiteral("Marker")));
    }

    int CapabilityCalls = 0;

public Q_SLOTS:
    QStringList GetCapabilities()
    {
        ++CapabilityCalls;
        return {QStringLiteral("actions")};
    }
    // QtDBus sends the return value first and then the reference parameters, so the caller gets
    // four strings: name, vendor, version and spec version.
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion)
    {
        vendor = QStringLiteral("Vantrel tests");
        version = specVersion = QStringLiteral("1.2");
        return QStringLiteral("counting");
    }
    // Every argument is ignored, also the id of a notification to replace, so each call gets a
    // number of its own.
    uint Notify(const QString&, uint, const QString&, const QString&, const QString&, const QStringList&,
                const QVariantMap&, int)
    {
        if (HoldAnswers) {
            // Tells QtDBus to send no reply of its own, so the 0 returned below goes nowhere. The
            // message is kept because Answer() needs it to build the reply later.
            setDelayedReply(true);
            Held.append(message());
            return 0;
        }
        return ++mLastId;
    }
    void CloseNotification(uint) {}

private:
    // QDBusConnection has no default constructor; this one is connected to nothing until Start()
    // puts the real one in its place.
    QDBusConnection mBus{QString()};
    // Raised before use, so the first id is 1. Each service object counts for itself, and a new
    // object therefore gives out the same ids as the one before it.
    quint32 mLastId = 0;
};

// A match rule goes out without an answer, and signals of another connection
// are not ordered after it: a round trip on the connection makes sure the bus
// holds every rule the connection added before.
bool BusHoldsRules(const QString& connection)
{
    // The name asked for is the bus itself, so any proper reply says true. A call that fails
    // yields false, which stops the test at its ASSERT.
    return QDBusConnection(connection).interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")).value();
}

Platform::NotificationRequest Request(const QString& identifier)
{
    Platform::NotificationRequest request;
    request.Identifier = identifier;
    request.Title = QStringLiteral("worker & co");
    // The percent sign and the tags are there to be spoiled: the dunst test checks that the sign
    // arrives unchanged and the tags arrive escaped.
    request.Body = QStringLiteral("CPU use has stayed high (312% of one core). <b>not bold</b>");
    request.UserInfo = {{QStringLiteral("pid"), QStringLiteral("77")},
                        {QStringLiteral("name"), QStringLiteral("worker")}};
    return request;
}

TEST(DBusNotificationCenter, TalksToARealDaemonAndTakesClicksOnlyFromIt)
{
    TestSupport::DunstSession session;
    if (!session.IsReady()) {
        GTEST_SKIP() << "dunst, Xvfb or dbus-daemon is missing";
    }
    TestSupport::PrivateSessionBus& bus = session.Bus();
    QProcess monitor;
    // The filter lets through Notify calls alone, so the number of them in the output is the
    // number of notifications asked for.
    monitor.start(QStringLiteral("dbus-monitor"),
                  {QStringLiteral("--address"), bus.Address(),
                   QStringLiteral("type='method_call',interface='org.freedesktop.Notifications',member='Notify'")});
    ASSERT_TRUE(monitor.waitForStarted());
    // The monitor watches once the bus took its name back.
    QByteArray seen;
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] {
            // Each read empties the process's buffer, so the output is added up; a text cut in two
            // by the reads is still found.
            seen += monitor.readAll();
            return seen.contains("member=NameLost");
        },
        10000));
    ASSERT_TRUE(bus.Connect(QStringLiteral("vantrel-notify-client")).isConnected());
    auto recorder = std::make_shared<Recorder>();
    Platform::Linux::DBusNotificationCenter center(QStringLiteral("vantrel-notify-client"));
    ASSERT_TRUE(center.IsAvailable());
    center.SetDelegate(recorder);
    // Unique bus names start with a colon. The center learns the owner only while the event loop
    // runs, hence the wait.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return center.ServiceOwner().startsWith(QLatin1Char(':')); }));

    QString error;
    ASSERT_TRUE(center.RequestAuthorization(4, QStringLiteral("authorization:1"), error));
    ASSERT_TRUE(center.GetNotificationSettings(QStringLiteral("settings:2"), error));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return recorder->Lines().size() == 2; }, 20000));
    // The two blanks in the authorization line enclose an empty error text.
    EXPECT_EQ(recorder->Lines(), (QStringList{QStringLiteral("authorization 1  authorization:1"),
                                              QStringLiteral("settings 2 2 2 settings:2")}));
    EXPECT_TRUE(center.Capabilities().contains(QStringLiteral("actions")));
    // A daemon with this capability reads tags in the body. The body is therefore expected further
    // down with its angle brackets escaped, while the title keeps its bare ampersand.
    EXPECT_TRUE(center.Capabilities().contains(QStringLiteral("body-markup")));

    // A request withdrawn before its trigger never reaches the daemon.
    const QString withdrawn = QStringLiteral("Vantrel.Resource.76.1:2.2");
    const QString shown = QStringLiteral("Vantrel.Resource.77.1:2.3");
    ASSERT_TRUE(center.AddNotificationRequest(Request(withdrawn), withdrawn, error));
    // The test does not run the event loop between the add and this call, so the request is
    // withdrawn while it is still pending.
    center.RemovePendingNotificationRequests({withdrawn});
    ASSERT_TRUE(center.AddNotificationRequest(Request(shown), shown, error));
    // Three lines and not four: the withdrawn request reports nothing, and the line after the
    // first two belongs to the one that was kept.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return recorder->Lines().size() == 3; }, 20000));
    // The identifier was also given as the tag, so %1 stands in both places.
    EXPECT_EQ(recorder->Lines().last(), QStringLiteral("added %1 [] %1").arg(shown));
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] {
            return session.Control({QStringLiteral("count"), QStringLiteral("displayed")}) == QStringLiteral("1");
        },
        10000));

    // What the daemon was asked to show, read back from the bus.
    TestSupport::WaitUntil(
        [&] {
            // The last argument of Notify is the timeout, printed as int32 -1, so once it is seen
            // the whole call has been printed. The result of the wait is not checked; missing
            // output shows in the checks below.
            seen += monitor.readAll();
            return seen.contains("int32 -1");
        },
        10000);
    // One call for two requests added: the withdrawn one was not sent and then closed, it was
    // never sent.
    EXPECT_EQ(seen.count("member=Notify"), 1);
    EXPECT_TRUE(seen.contains("string \"worker & co\"")) << seen.toStdString();
    EXPECT_TRUE(seen.contains("string \"CPU use has stayed high (312% of one core). &lt;b&gt;not bold&lt;/b&gt;\""))
        << seen.toStdString();
    EXPECT_TRUE(seen.contains("string \"default\"")) << seen.toStdString();

    // The same signal forged by another connection is ignored, whatever id it names.
    QDBusConnection forger = bus.Connect(QStringLiteral("vantrel-forger"));
    MarkerCatcher marker;
    // An empty service name takes the marker from any sender. The rule is on the center's own
    // connection, so the marker arrives there in line behind the forged signals.
    QDBusConnection(QStringLiteral("vantrel-notify-client"))
        .connect(QString(), QStringLiteral("/vantrel/test"), QStringLiteral("org.vantrel.Test"),
                 QStringLiteral("Marker"), &marker, SLOT(Caught()));
    // Has to come before the first forged signal, or the marker could pass the bus before its rule
    // is known and the wait below would run out.
    ASSERT_TRUE(BusHoldsRules(QStringLiteral("vantrel-notify-client")));
    // The test never learns the id the daemon gave its notification, so it forges the low ids from
    // 0 to 4.
    for (quint32 id = 0; id < 5; ++id) {
        QDBusMessage forged = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        forged << id << QStringLiteral("default");
        forger.send(forged);
    }
    forger.send(QDBusMessage::createSignal(QStringLiteral("/vantrel/test"), QStringLiteral("org.vantrel.Test"),
                                           QStringLiteral("Marker")));
    // With the marker in, all five forgeries have reached the client too, so the empty list
    // checked next is a result and not a matter of time.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return marker.Count == 1; }));
    EXPECT_TRUE(recorder->Responses().isEmpty());

    // The daemon's own default action comes back with the program's copy.
    ASSERT_TRUE(session.Control({QStringLiteral("action"), QStringLiteral("0")}).has_value());
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return recorder->Responses().size() == 1; }, 10000))
        << session.Log().toStdString();
    const Platform::NotificationResponse response = recorder->Responses().first();
    EXPECT_EQ(response.ActionIdentifier, Platform::DefaultNotificationAction());
    EXPECT_EQ(response.RequestIdentifier, shown);
    // Request() builds the same user info on each call, so this compares the answer with a fresh
    // copy of what was handed in.
    EXPECT_EQ(response.UserInfo, Request(shown).UserInfo);

    // A shown notification is taken off the screen.
    const QString closed = QStringLiteral("Vantrel.Resource.78.1:2.4");
    ASSERT_TRUE(center.AddNotificationRequest(Request(closed), closed, error));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return recorder->Lines().size() == 4; }, 20000));
    // One again and not two: the notification whose action was invoked has left the screen.
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] {
            return session.Control({QStringLiteral("count"), QStringLiteral("displayed")}) == QStringLiteral("1");
        },
        10000));
    center.RemoveDeliveredNotifications({closed});
    EXPECT_TRUE(TestSupport::WaitUntil(
        [&] {
            return session.Control({QStringLiteral("count"), QStringLiteral("displayed")}) == QStringLiteral("0");
        },
        10000));

    // An ASSERT that fails above returns without coming here; the destructor of QProcess then
    // kills the monitor.
    monitor.terminate();
    monitor.waitForFinished(3000);
}

TEST(DBusNotificationCenter, AServiceThatIsNotThereCostsNoWait)
{
    TestSupport::PrivateSessionBus bus;
    if (!bus.IsRunning()) {
        GTEST_SKIP() << "no dbus-daemon";
    }
    ASSERT_TRUE(bus.Connect(QStringLiteral("vantrel-notify-lonely")).isConnected());
    auto recorder = std::make_shared<Recorder>();
    Platform::Linux::DBusNotificationCenter center(QStringLiteral("vantrel-notify-lonely"));
    center.SetDelegate(recorder);
    QString error;
    // True although no service exists: it says that the question was sent, and the failure comes
    // through the delegate.
    ASSERT_TRUE(center.GetNotificationSettings(QStringLiteral("settings:1"), error));
    // The call returns at once; the missing service answers with an error later.
    EXPECT_TRUE(recorder->Lines().isEmpty());
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !recorder->Lines().isEmpty(); }, 20000));
    EXPECT_EQ(recorder->Lines(), QStringList{QStringLiteral("no settings")});
}

// After the service restarts, its ids start again: a click on the new
// service's notification 1 is not a click on the old service's notification 1,
// whether the old id was known before the restart or answered across it.
TEST(DBusNotificationCenter, ARestartedServiceForgetsTheOldIds)
{
    TestSupport::PrivateSessionBus bus;
    if (!bus.IsRunning()) {
        GTEST_SKIP() << "no dbus-daemon";
    }
    const QString client = QStringLiteral("vantrel-notify-restart");
    ASSERT_TRUE(bus.Connect(client).isConnected());
    auto recorder = std::make_shared<Recorder>();
    Platform::Linux::DBusNotificationCenter center(client);
    center.SetDelegate(recorder);
    MarkerCatcher marker;
    QDBusConnection(client).connect(QString(), QStringLiteral("/vantrel/test"), QStringLiteral("org.vantrel.Test"),
                                    QStringLiteral("Marker"), &marker, SLOT(Caught()));
    ASSERT_TRUE(BusHoldsRules(client));
    QString error;
    int restarts = 0;
    // Starts a new service under the name and waits until the center follows it.
    auto restart = [&](CountingNotificationService& service) {
        // Each service gets a connection of its own and with it a new unique name, by which the
        // wait below tells the new owner from the one before.
        QDBusConnection connection = bus.Connect(QStringLiteral("vantrel-notify-service-%1").arg(++restarts));
        return service.Start(connection)
               && TestSupport::WaitUntil([&] { return center.ServiceOwner() == connection.baseService(); });
    };
    auto stop = [&](CountingNotificationService& service) {
        service.Stop();
        // Waiting for the empty owner makes sure the center has noticed the loss before the test
        // goes on.
        return TestSupport::WaitUntil([&] { return center.ServiceOwner().isEmpty(); });
    };
    // Sends a click on id 1 with a marker behind it and waits for the marker. The result is
    // whether any response has ever come in, so it can show a click as ignored only as long as
    // none was taken before.
    auto clickIsTaken = [&](CountingNotificationService& service) {
        const int before = marker.Count;
        service.Click(1);
        service.SendMarker();
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return marker.Count == before + 1; }));
        return !recorder->Responses().isEmpty();
    };

    CountingNotificationService first;
    ASSERT_TRUE(restart(first));
    ASSERT_TRUE(center.AddNotificationRequest(Request(QStringLiteral("kept")), QString(), error));
    // The line means that the center has its answer, so it knows id 1 as the request named kept
    // when the first service goes.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return recorder->Lines().size() == 1; }));
    ASSERT_TRUE(stop(first));

    CountingNotificationService second;
    // Set before the service takes the name, so no call can be answered at once.
    second.HoldAnswers = true;
    ASSERT_TRUE(restart(second));
    // The second service has given out no id yet, so a click on 1 could only match the first
    // service's notification.
    EXPECT_FALSE(clickIsTaken(second));

    // Answered by the second service after it left the name.
    ASSERT_TRUE(center.AddNotificationRequest(Request(QStringLiteral("in flight")), QString(), error));
    // The call must have arrived before the name is given up, or it would not be in flight across
    // the change.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return second.Held.size() == 1; }));
    ASSERT_TRUE(stop(second));
    // The reply goes out on the connection that is still open and carries id 1, now from a service
    // that no longer owns the name.
    second.Answer();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return recorder->Lines().size() == 2; }));

    CountingNotificationService third;
    ASSERT_TRUE(restart(third));
    // Id 1 has by now been given out by both earlier services and not yet by this one, so neither
    // request may answer to it.
    EXPECT_FALSE(clickIsTaken(third));

    // The new service's own notification is still taken.
    ASSERT_TRUE(center.AddNotificationRequest(Request(QStringLiteral("new")), QString(), error));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return recorder->Lines().size() == 3; }));
    // This service has now numbered its first notification 1 itself, so the same click that was
    // ignored twice has to be taken.
    ASSERT_TRUE(clickIsTaken(third));
    EXPECT_EQ(recorder->Responses().first().RequestIdentifier, QStringLiteral("new"));
}

// The periodic settings read asks the service once for as long as one owner
// holds the name, and again once another owner took it, also after a read
// that found no service.
TEST(DBusNotificationCenter, SettingsAreAskedOncePerServiceOwner)
{
    TestSupport::PrivateSessionBus bus;
    if (!bus.IsRunning()) {
        GTEST_SKIP() << "no dbus-daemon";
    }
    const QString client = QStringLiteral("vantrel-notify-settings");
    ASSERT_TRUE(bus.Connect(client).isConnected());
    auto recorder = std::make_shared<Recorder>();
    Platform::Linux::DBusNotificationCenter center(client);
    center.SetDelegate(recorder);
    QString error;
    int owners = 0;
    auto start = [&](CountingNotificationService& service) {
        QDBusConnection connection = bus.Connect(QStringLiteral("vantrel-settings-service-%1").arg(++owners));
        return service.Start(connection)
               && TestSupport::WaitUntil([&] { return center.ServiceOwner() == connection.baseService(); });
    };
    // Waits for exactly one more line and returns it. When none comes, value() yields an empty
    // string instead of reading past the end, and the comparison at the caller fails.
    auto read = [&](int tag) {
        const qsizetype before = recorder->Lines().size();
        EXPECT_TRUE(center.GetNotificationSettings(QStringLiteral("settings:%1").arg(tag), error));
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return recorder->Lines().size() == before + 1; }));
        return recorder->Lines().value(before);
    };

    CountingNotificationService first;
    ASSERT_TRUE(start(first));
    EXPECT_EQ(read(1), QStringLiteral("settings 2 2 2 settings:1"));
    EXPECT_EQ(read(2), QStringLiteral("settings 2 2 2 settings:2"));
    EXPECT_EQ(read(3), QStringLiteral("settings 2 2 2 settings:3"));
    // Three reads, each answered with its own tag, and one GetCapabilities call: the second and
    // third are answered from what the center kept.
    EXPECT_EQ(first.CapabilityCalls, 1);

    first.Stop();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return center.ServiceOwner().isEmpty(); }));
    // The settings kept from the first service must not be given out once the name has no owner.
    EXPECT_EQ(read(4), QStringLiteral("no settings"));
    EXPECT_EQ(read(5), QStringLiteral("no settings"));

    CountingNotificationService second;
    ASSERT_TRUE(start(second));
    EXPECT_EQ(read(6), QStringLiteral("settings 2 2 2 settings:6"));
    EXPECT_EQ(read(7), QStringLiteral("settings 2 2 2 settings:7"));
    // Each service counts its own calls. The 1 shows that the new owner was asked, in spite of the
    // two failed reads before, and that read 7 did not ask again.
    EXPECT_EQ(second.CapabilityCalls, 1);
}

} // namespace

#include "DBusNotificationCenterTest.moc"
