/*
 * Checks D-Bus address handling in three steps: the parser on text alone, the probe against
 * misbehaving sockets and real dbus-daemon processes, and the startup check that rewrites two bus
 * variables in the environment. The misbehaving peers are threads of this process, each with a
 * socket in a folder of its own; the daemons are child processes that print the address they took.
 * A test that needs a daemon skips when none gave an address. The last test changes process-wide
 * variables and puts them back at its end.
 */
#include "platform/linux/BusProbe.h"
#include "platform/linux/BusAddress.h"
#include "platform/linux/BusStartupCheck.h"

#include "support/EventLoop.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using Platform::Linux::BusAddress;
using Platform::Linux::BusAddressEntry;
using Platform::Linux::BusAnswer;
using Platform::Linux::BusProbe;
using Platform::Linux::BusStartupCheck;

namespace {

// Four rows of the peer table expect Mute, so a probe that spends its whole budget on silence
// costs that test about 4 x 150 ms.
constexpr std::chrono::milliseconds kShortBudget{150};

// A unix socket in a folder of its own that takes every connection and then
// does what it is told: never a word, a hang-up at once, a line that is no
// D-Bus, or the handshake's yes and then never a word.
class UnixSocketPeer {
public:
    enum class Manner { Mute, HangUp, Babble, OkThenMute };

    explicit UnixSocketPeer(Manner manner)
        : mManner(manner)
    {
        mPath = mFolder.filePath(QStringLiteral("bus")).toLocal8Bit();
        mListener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Zeroed first and filled with at most one byte less than the array holds, so sun_path
        // stays terminated.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, mPath.constData(), sizeof(address.sun_path) - 1);
        // The steps stop at the first failure and the pipe comes last, so mStop keeps its -1
        // values unless the socket is already listening. Once listen() has succeeded the kernel
        // completes connections by itself, so Address() can be used before the thread first runs.
        mListening = mListener >= 0 && ::bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
                     && ::listen(mListener, 8) == 0 && ::pipe(mStop) == 0;
        if (mListening) {
            mThread = std::thread([this] { Serve(); });
        }
    }

    ~UnixSocketPeer()
    {
        // The byte in the pipe wakes the thread out of its endless poll. The join comes before any
        // close because until then the thread still uses the listener and may add to mHeld.
        if (mThread.joinable()) {
            const char byte = 0;
            [[maybe_unused]] const ssize_t written = ::write(mStop[1], &byte, 1);
            mThread.join();
        }
        for (const int fd : mHeld) {
            ::close(fd);
        }
        // A descriptor that was never opened is still -1 and is passed over.
        for (const int fd : {mListener, mStop[0], mStop[1]}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    bool IsListening() const { return mListening; }
    QByteArray Address() const { return "unix:path=" + BusAddress::EscapeValue(mPath); }
    int Accepted() const { return mAccepted.load(); }

private:
    void Serve()
    {
        for (;;) {
            pollfd watched[2] = {{mListener, POLLIN, 0}, {mStop[0], POLLIN, 0}};
            // The stop pipe is looked at before the listener, so a waiting connection does not
            // delay the end of the thread.
            if (::poll(watched, 2, -1) < 0 || watched[1].revents != 0) {
                return;
            }
            // What the client sends is never read; the peer acts on the connection alone.
            const int peer = ::accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer < 0) {
                continue;
            }
            ++mAccepted;
            if (mManner == Manner::Babble || mManner == Manner::OkThenMute) {
                // Both lines go out unasked. The second has the form of the server's OK in the
                // D-Bus handshake, with 32 hex digits as the guid.
                const QByteArray line = mManner == Manner::Babble
                                            ? QByteArray("HELLO THERE\r\n")
                                            : QByteArray("OK 0123456789abcdef0123456789abcdef\r\n");
                // With MSG_NOSIGNAL a client that has already gone makes send() fail instead of
                // raising SIGPIPE, which would end the whole test program.
                [[maybe_unused]] const ssize_t written = ::send(peer, line.constData(), line.size(), MSG_NOSIGNAL);
            }
            if (mManner == Manner::HangUp) {
                ::close(peer);
            } else {
                // Kept open until the destructor, so the client sees silence and not an end of
                // stream. This holds for Babble too: its Broken answer has to come from the line
                // and not from a hang-up.
                mHeld.push_back(peer);
            }
        }
    }

    Manner mManner;
    QTemporaryDir mFolder;
    QByteArray mPath;
    int mListener = -1;
    int mStop[2] = {-1, -1};
    bool mListening = false;
    // Atomic because the serving thread counts while the test reads.
    std::atomic<int> mAccepted{0};
    std::vector<int> mHeld;
    std::thread mThread;
};

// A real bus, listening where it is told.
class DaemonBus {
public:
    explicit DaemonBus(const QString& listen)
    {
        // With no daemon to find, or none that prints a line within 10 seconds, the address stays
        // empty, and the tests take that as the sign to skip.
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            return;
        }
        // With --nofork the daemon stays the direct child that terminate() reaches, and
        // --print-address=1 makes it write its address to standard output.
        mDaemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                               QStringLiteral("--print-address=1"), QStringLiteral("--address=") + listen});
        if (mDaemon.waitForStarted()
            && TestSupport::WaitUntil([&] { return mDaemon.canReadLine() || mDaemon.waitForReadyRead(50); }, 10000)) {
            mAddress = mDaemon.readLine().trimmed();
        }
    }
    ~DaemonBus()
    {
        mDaemon.terminate();
        mDaemon.waitForFinished(3000);
    }
    QByteArray Address() const { return mAddress; }

private:
    QProcess mDaemon;
    QByteArray mAddress;
};

std::optional<QByteArray> SavedVariable(const char* name)
{
    // Unset and set-but-empty are kept apart, nullopt against an empty value, so that
    // RestoreVariable can bring back either state.
    return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
}

void RestoreVariable(const char* name, const std::optional<QByteArray>& saved)
{
    if (saved) {
        qputenv(name, *saved);
    } else {
        qunsetenv(name);
    }
}

TEST(BusAddress, ReadsEntriesAsLibdbusDoes)
{
    QList<BusAddressEntry> entries;
    QString error;
    ASSERT_TRUE(
        BusAddress::Parse("unix:path=/run/a%20b/bus,guid=0123;unix:abstract=x;tcp:host=h,port=1;", entries, error))
        << error.toStdString();
    // Three entries and not four: the semicolon at the end adds none.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].Transport, "unix");
    EXPECT_EQ(entries[0].Value("path"), "/run/a b/bus");
    EXPECT_EQ(entries[0].Value("guid"), "0123");
    EXPECT_EQ(entries[1].Value("abstract"), "x");
    EXPECT_FALSE(entries[1].Has("path"));
    EXPECT_EQ(entries[2].Transport, "tcp");
    // The slash stays as it is, while the letter outside ASCII is escaped byte by byte from its
    // UTF-8 form, in lower-case hex.
    EXPECT_EQ(BusAddress::EscapeValue("/run/a b/ü"), "/run/a%20b/%c3%bc");

    // An empty entry between two others is refused, unlike the one semicolon at the end above. The
    // last row is 11 characters longer than kLongestText.
    for (const QByteArray& malformed :
         {QByteArray("no-colon"), QByteArray(":path=/x"), QByteArray("unix:path"), QByteArray("unix:path="),
          QByteArray("unix:=x"), QByteArray("unix:path=/a b"), QByteArray("unix:path=/a%2"),
          QByteArray("unix:path=/a%zz"), QByteArray("unix:path=/a;;unix:path=/b"),
          QByteArray("unix:path=/") + QByteArray(BusAddress::kLongestText, 'a')}) {
        // Cut to 40 characters so that the overlong row does not flood the failure message.
        EXPECT_FALSE(BusAddress::Parse(malformed, entries, error)) << malformed.left(40).constData();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(BusProbe, SaysWhatEachPeerDid)
{
    UnixSocketPeer mute(UnixSocketPeer::Manner::Mute);
    UnixSocketPeer hangUp(UnixSocketPeer::Manner::HangUp);
    UnixSocketPeer babble(UnixSocketPeer::Manner::Babble);
    UnixSocketPeer okThenMute(UnixSocketPeer::Manner::OkThenMute);
    ASSERT_TRUE(mute.IsListening() && hangUp.IsListening() && babble.IsListening() && okThenMute.IsListening());
    QTemporaryDir empty;
    // The folder exists and the socket in it does not, so connecting fails at once.
    const QByteArray nowhere = "unix:path="
                               + BusAddress::EscapeValue(empty.filePath(QStringLiteral("none")).toLocal8Bit());

    // A bad escape or a tcp address alone gives Unprobed, but a runtime entry with a mute socket
    // after it gives Mute: an entry that cannot be probed does not end the search.
    const struct {
        QByteArray Address;
        BusAnswer Expected;
    } cases[] = {
        {mute.Address(), BusAnswer::Mute},
        {hangUp.Address(), BusAnswer::Broken},
        {babble.Address(), BusAnswer::Broken},
        // libdbus would wait for Hello's return as long as for the handshake.
        {okThenMute.Address(), BusAnswer::Mute},
        {nowhere, BusAnswer::Absent},
        // The entries are tried in turn: one that cannot be reached is passed over.
        {nowhere + ";" + mute.Address(), BusAnswer::Mute},
        {"unix:path=/a b", BusAnswer::Unprobed},
        {"tcp:host=localhost,port=1", BusAnswer::Unprobed},
        {"unix:runtime=yes;" + mute.Address(), BusAnswer::Mute},
        {"", BusAnswer::Absent},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(BusProbe::Probe(row.Address, kShortBudget), row.Expected) << row.Address.constData();
    }
    // Shows that Mute came from a real connection. The bound is one, although three rows name this
    // peer, because the thread may count a connection only after the probe has returned.
    EXPECT_GE(mute.Accepted(), 1);
}

TEST(BusProbe, ARealBusAnswers)
{
    QTemporaryDir folder;
    const QByteArray path = folder.filePath(QStringLiteral("bus")).toLocal8Bit();
    DaemonBus onPath(QStringLiteral("unix:path=") + QString::fromLocal8Bit(path));
    // An abstract name lies in no folder that would keep it apart, so the process id keeps test
    // runs at the same time from colliding.
    DaemonBus abstract(QStringLiteral("unix:abstract=vantrel-probe-%1").arg(QCoreApplication::applicationPid()));
    if (onPath.Address().isEmpty() || abstract.Address().isEmpty()) {
        GTEST_SKIP() << "no dbus-daemon";
    }
    EXPECT_EQ(BusProbe::Probe(onPath.Address(), kShortBudget), BusAnswer::Answered) << onPath.Address().constData();
    EXPECT_EQ(BusProbe::Probe(abstract.Address(), kShortBudget), BusAnswer::Answered) << abstract.Address().constData();
    // Without the guid, and with one that is not the bus's: libdbus refuses that.
    EXPECT_EQ(BusProbe::Probe("unix:path=" + BusAddress::EscapeValue(path), kShortBudget), BusAnswer::Answered);
    EXPECT_EQ(BusProbe::Probe("unix:path=" + BusAddress::EscapeValue(path) + ",guid=0123456789abcdef0123456789abcdef",
                              kShortBudget),
              BusAnswer::Broken);
}

// The check sets a mute bus aside in the environment for the program and
// Qt, and leaves one that answers, or one it cannot probe, as it was.
TEST(BusStartupCheck, SetsAsideOnlyTheBusThatDoesNotAnswer)
{
    // The daemon first: under ThreadSanitizer no thread may start after a
    // fork of a process that had threads.
    QTemporaryDir folder;
    DaemonBus bus(QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("bus")));
    if (bus.Address().isEmpty()) {
        GTEST_SKIP() << "no dbus-daemon";
    }
    UnixSocketPeer mute(UnixSocketPeer::Manner::Mute);
    ASSERT_TRUE(mute.IsListening());
    const std::optional<QByteArray> savedSystem = SavedVariable("DBUS_SYSTEM_BUS_ADDRESS");
    const std::optional<QByteArray> savedSession = SavedVariable("DBUS_SESSION_BUS_ADDRESS");
    // The first two rows make one bus mute on either side, the third both, and the fourth has an
    // address that must stay untouched without a note.
    const struct {
        QByteArray System, Session, SystemAfter, SessionAfter;
        int Notes;
    } cases[] = {
        {mute.Address(), bus.Address(), "disabled:", bus.Address(), 1},
        {bus.Address(), mute.Address(), bus.Address(), "disabled:", 1},
        {mute.Address(), mute.Address(), "disabled:", "disabled:", 2},
        {"tcp:host=localhost,port=1", bus.Address(), "tcp:host=localhost,port=1", bus.Address(), 0},
    };
    for (const auto& row : cases) {
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", row.System);
        qputenv("DBUS_SESSION_BUS_ADDRESS", row.Session);
        BusStartupCheck::Run();
        EXPECT_EQ(qgetenv("DBUS_SYSTEM_BUS_ADDRESS"), row.SystemAfter);
        EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), row.SessionAfter);
        // Each row counts its own notes only: the second expects 1 although the first row already
        // made one.
        const QStringList notes = BusStartupCheck::TakeNotes();
        EXPECT_EQ(notes.size(), row.Notes) << notes.join(QLatin1Char('\n')).toStdString();
        for (const QString& note : notes) {
            EXPECT_TRUE(note.contains(QStringLiteral("did not answer"))) << note.toStdString();
            // The mute address is a unix:path with slashes in it, so a note that quoted it would
            // be caught here.
            EXPECT_FALSE(note.contains(QStringLiteral("/"))) << "a note names no path: " << note.toStdString();
        }
    }
    // The loop uses EXPECT and no ASSERT, so a failing row still reaches these lines; an early
    // return would leave the changed addresses to later tests.
    RestoreVariable("DBUS_SYSTEM_BUS_ADDRESS", savedSystem);
    RestoreVariable("DBUS_SESSION_BUS_ADDRESS", savedSession);
}

} // namespace
