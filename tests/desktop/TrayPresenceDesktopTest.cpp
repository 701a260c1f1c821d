// Whether a tray is there, on a real session bus with a StatusNotifierWatcher
// of the test's own and a real X server where the test holds the XEmbed tray
// selection. Run by CTest inside tests/support/desktop-session.
#include "platform/linux/widgets/QtStatusBar.h"
#include "platform/linux/xcb/XcbTraySelection.h"
#include "support/EventLoop.h"
#include "support/XcbAtom.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

const QString kTrayWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kTrayWatcherPath = QStringLiteral("/StatusNotifierWatcher");

// A StatusNotifierWatcher on a connection of its own: the name, the host
// property and the signals that say the host came or went. It answers on a
// thread of its own, as another process would, so a caller that waits on
// the main thread gets its answer.
class TestTrayWatcher final : public QDBusVirtualObject {
public:
    TestTrayWatcher()
        : mBus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("test-tray-watcher")))
    {
        mThread.start();
        moveToThread(&mThread);
        mBus.registerVirtualObject(kTrayWatcherPath, this);
    }

    ~TestTrayWatcher() override
    {
        mBus.unregisterObject(kTrayWatcherPath);
        QDBusConnection::disconnectFromBus(mBus.name());
        mThread.quit();
        mThread.wait();
    }

    bool Connected() const { return mBus.isConnected(); }
    // How often it was asked whether a host is registered.
    int HostQuestions() const { return mHostQuestions; }
    QDBusConnection& Bus() { return mBus; }

    bool Appear() { return mBus.registerService(kTrayWatcherService); }
    bool Leave() { return mBus.unregisterService(kTrayWatcherService); }

    void SetHost(bool registered)
    {
        mHost = registered;
        mBus.send(QDBusMessage::createSignal(kTrayWatcherPath, kTrayWatcherService,
                                             registered ? QStringLiteral("StatusNotifierHostRegistered")
                                                        : QStringLiteral("StatusNotifierHostUnregistered")));
    }

    QString introspect(const QString& path) const override
    {
        Q_UNUSED(path);
        return QStringLiteral("<interface name=\"org.kde.StatusNotifierWatcher\">"
                              "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
                              "<signal name=\"StatusNotifierHostRegistered\"/>"
                              "<signal name=\"StatusNotifierHostUnregistered\"/>"
                              "</interface>");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties")
            && message.member() == QLatin1String("Get") && message.arguments().size() == 2
            && message.arguments().at(1).toString() == QLatin1String("IsStatusNotifierHostRegistered")) {
            ++mHostQuestions;
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(bool(mHost)))));
            return true;
        }
        return false;
    }

private:
    QDBusConnection mBus;
    QThread mThread;
    std::atomic<bool> mHost = true;
    std::atomic<int> mHostQuestions = 0;
};

// Every message on the session bus, one line each, as dbus-monitor sees it.
class BusMessageLog {
public:
    BusMessageLog()
    {
        const QString monitor = QStandardPaths::findExecutable(QStringLiteral("dbus-monitor"));
        if (!monitor.isEmpty()) {
            mMonitor.start(monitor, {QStringLiteral("--profile")});
            mMonitor.waitForStarted();
        }
    }

    ~BusMessageLog()
    {
        mMonitor.terminate();
        if (!mMonitor.waitForFinished(3000)) {
            mMonitor.kill();
            mMonitor.waitForFinished(3000);
        }
    }

    bool Running() { return mMonitor.state() == QProcess::Running; }

    // Sends a signal on the path until the log shows it; false when it never does.
    bool Mark(QDBusConnection& bus, const QString& path)
    {
        return TestSupport::WaitUntil(
            [&] {
                bus.send(
                    QDBusMessage::createSignal(path, QStringLiteral("org.example.TrayTest"), QStringLiteral("Mark")));
                mMonitor.waitForReadyRead(50);
                mText += QString::fromUtf8(mMonitor.readAllStandardOutput());
                return mText.contains(path);
            },
            10000);
    }

    // The messages after the last mark on the first path and before the
    // first on the second.
    QStringList Between(const QString& first, const QString& second) const
    {
        const QStringList lines = mText.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        qsizetype begin = -1;
        qsizetype end = lines.size();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines.at(i).contains(first)) {
                begin = i;
            } else if (begin >= 0 && lines.at(i).contains(second)) {
                end = i;
                break;
            }
        }
        return begin < 0 ? lines : lines.mid(begin + 1, end - begin - 1);
    }

private:
    QProcess mMonitor;
    QString mText;
};

// An XEmbed tray in name: a window of another client that takes the tray
// selection and announces it on the root window, as a tray does.
xcb_window_t TakeTraySelection(xcb_connection_t* link)
{
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(link)).data;
    const xcb_window_t window = xcb_generate_id(link);
    xcb_create_window(link, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t selection = TestSupport::InternAtom(link, "_NET_SYSTEM_TRAY_S0");
    xcb_set_selection_owner(link, window, selection, XCB_CURRENT_TIME);
    xcb_client_message_event_t announcement{};
    announcement.response_type = XCB_CLIENT_MESSAGE;
    announcement.format = 32;
    announcement.window = screen->root;
    announcement.type = TestSupport::InternAtom(link, "MANAGER");
    announcement.data.data32[0] = XCB_CURRENT_TIME;
    announcement.data.data32[1] = selection;
    announcement.data.data32[2] = window;
    xcb_send_event(link, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&announcement));
    xcb_flush(link);
    return window;
}

TEST(TrayPresenceDesktop, AnOpeningSendsNothingOnTheSessionBus)
{
    TestTrayWatcher watcher;
    ASSERT_TRUE(watcher.Connected());
    ASSERT_TRUE(watcher.Appear());
    BusMessageLog log;
    ASSERT_TRUE(log.Running());
    Platform::Linux::QtStatusBar tray;
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return tray.AnswerKnown(); }));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return tray.IsAvailable(); }));

    ASSERT_TRUE(log.Mark(watcher.Bus(), QStringLiteral("/before/openings")));
    // Each opening of the menu asks twice.
    for (int opening = 0; opening < 3; ++opening) {
        EXPECT_TRUE(tray.IsAvailable());
        EXPECT_TRUE(tray.IsAvailable());
        TestSupport::RunPendingCalls();
    }
    ASSERT_TRUE(log.Mark(watcher.Bus(), QStringLiteral("/after/openings")));
    const QStringList sent = log.Between(QStringLiteral("/before/openings"), QStringLiteral("/after/openings"));
    EXPECT_TRUE(sent.isEmpty()) << sent.join(QLatin1Char('\n')).toStdString();
    watcher.Leave();
}

TEST(TrayPresenceDesktop, TheAnswerFollowsTheWatcherAndItsHost)
{
    TestTrayWatcher watcher;
    ASSERT_TRUE(watcher.Connected());
    Platform::Linux::QtStatusBar tray;
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return tray.AnswerKnown(); }));
    EXPECT_FALSE(tray.IsAvailable());

    struct Step {
        const char* What;
        std::function<void()> Do;
        bool Available;
    };
    const Step steps[] = {
        {"the watcher comes with a host", [&] { ASSERT_TRUE(watcher.Appear()); }, true},
        {"its host goes", [&] { watcher.SetHost(false); }, false},
        {"a host comes", [&] { watcher.SetHost(true); }, true},
        {"the watcher goes away", [&] { ASSERT_TRUE(watcher.Leave()); }, false},
        {"the watcher comes back", [&] { ASSERT_TRUE(watcher.Appear()); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        step.Do();
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return tray.IsAvailable() == step.Available; }));
        // Settled: it stays so.
        TestSupport::Spin(100);
        EXPECT_EQ(tray.IsAvailable(), step.Available);
    }
    watcher.Leave();
}

// Before the bus has answered, an XEmbed tray settles the answer: Qt's own
// question, which waits on the watcher, is not asked.
TEST(TrayPresenceDesktop, AnXembedTrayAnswersBeforeTheBusHas)
{
    TestTrayWatcher watcher;
    ASSERT_TRUE(watcher.Connected());
    ASSERT_TRUE(watcher.Appear());
    Platform::Linux::QtStatusBar tray([] { return true; });
    ASSERT_FALSE(tray.AnswerKnown());
    EXPECT_TRUE(tray.IsAvailable());
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return tray.AnswerKnown(); }));
    // The one question is the watch's own.
    EXPECT_EQ(watcher.HostQuestions(), 1);
    watcher.Leave();
}

TEST(TrayPresenceDesktop, TheAnswerFollowsTheXembedTraySelection)
{
    const auto selection = Platform::Linux::XcbTraySelection::Connect();
    ASSERT_TRUE(selection);
    Platform::Linux::QtStatusBar tray([&] { return selection->HasOwner(); });
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return tray.AnswerKnown(); }));
    EXPECT_FALSE(tray.IsAvailable());

    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(other), 0);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "a tray comes" : "a tray comes back");
        const xcb_window_t window = TakeTraySelection(other);
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return tray.IsAvailable(); }));
        xcb_destroy_window(other, window);
        xcb_flush(other);
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return !tray.IsAvailable(); }));
    }
    xcb_disconnect(other);
}

} // namespace
