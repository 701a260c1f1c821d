/*
 * Grabs key combinations on a private X server and types them with xdotool, to see what the grab
 * reports and who may hold it. Two client connections are opened: one stands for the program, the
 * other for a competing client. No Qt event loop reads the program's connection, so the tests pump
 * its events into the native event filter by hand.
 */
#include "platform/linux/xcb/XcbGlobalHotKeys.h"

#include "support/EventLoop.h"

#include <QProcess>
#include <QStandardPaths>

#include <xcb/xcb.h>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

constexpr int kK = 40;
constexpr int kJ = 38;
// The two modifier bits joined, 6144 in all; the tests type this combination as ctrl+alt.
constexpr int kControlOption = 4096 | 2048;

// A display of its own, and xdotool to type on it.
class XcbGlobalHotKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        mXdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xvfb.isEmpty() || mXdotool.isEmpty()) {
            GTEST_SKIP() << "no Xvfb or xdotool";
        }
        // With -displayfd 1 the server picks a free display number itself and writes it to its
        // standard output, so it does not collide with displays already in use.
        mServer.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("640x480x24")});
        ASSERT_TRUE(mServer.waitForStarted());
        ASSERT_TRUE(
            TestSupport::WaitUntil([&] { return mServer.canReadLine() || mServer.waitForReadyRead(50); }, 30000));
        // The server writes the bare number and a line end: "7\n" becomes the display name ":7".
        mDisplay = QStringLiteral(":") + QString::fromUtf8(mServer.readLine()).trimmed();
        for (xcb_connection_t** connection : {&mProgram, &mOther}) {
            *connection = xcb_connect(mDisplay.toUtf8().constData(), nullptr);
            ASSERT_FALSE(xcb_connection_has_error(*connection));
        }
    }

    void TearDown() override
    {
        // TearDown also runs after SetUp has skipped, and then both pointers are still null. The
        // clients go before the server they are connected to.
        for (xcb_connection_t* connection : {mProgram, mOther}) {
            if (connection) {
                xcb_disconnect(connection);
            }
        }
        mServer.terminate();
        mServer.waitForFinished();
    }

    void Type(const QString& keys)
    {
        QProcess xdotool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Only the child gets this display; the environment of the test process stays as it is.
        environment.insert(QStringLiteral("DISPLAY"), mDisplay);
        xdotool.setProcessEnvironment(environment);
        xdotool.start(mXdotool, {QStringLiteral("key"), keys});
        ASSERT_TRUE(xdotool.waitForFinished(30000));
        ASSERT_EQ(xdotool.exitCode(), 0);
    }

    // Hands the program connection's events to the hot keys, as Qt does,
    // until the condition holds.
    bool PumpUntil(Platform::Linux::XcbGlobalHotKeys& keys, const std::function<bool()>& condition)
    {
        return TestSupport::WaitUntil(
            [&] {
                // Events from xcb are allocated with malloc and belong to the caller, hence the
                // free. The loop empties the queue before the condition is looked at, so a
                // condition sees the effect of everything that has arrived.
                while (xcb_generic_event_t* event = xcb_poll_for_event(mProgram)) {
                    keys.nativeEventFilter("xcb_generic_event_t", event, nullptr);
                    std::free(event);
                }
                return condition();
            },
            30000);
    }

    QString mXdotool;
    QString mDisplay;
    QProcess mServer;
    xcb_connection_t* mProgram = nullptr;
    xcb_connection_t* mOther = nullptr;
};

TEST_F(XcbGlobalHotKeysTest, AGrabbedCombinationReportsItsReleaseWhateverTheLockKeys)
{
    Platform::Linux::XcbGlobalHotKeys keys(mProgram);
    ASSERT_TRUE(keys.IsAvailable());
    // Starts as the opposite of what is expected, so the check below shows that a successful Grab
    // writes it.
    bool taken = true;
    QString reason;
    auto grab = keys.Grab(kK, kControlOption, taken, reason);
    ASSERT_TRUE(grab) << reason.toStdString();
    EXPECT_FALSE(taken);
    int released = 0;
    grab->SetReleasedHandler([&] { ++released; });

    Type(QStringLiteral("ctrl+alt+k"));
    ASSERT_TRUE(PumpUntil(keys, [&] { return released == 1; }));

    // With Caps Lock on the same combination still counts; without its
    // modifiers the key is not the shortcut.
    Type(QStringLiteral("Caps_Lock"));
    Type(QStringLiteral("ctrl+alt+k"));
    Type(QStringLiteral("Caps_Lock"));
    // The count must be exactly two: the Caps Lock strokes themselves add nothing.
    ASSERT_TRUE(PumpUntil(keys, [&] { return released == 2; }));

    // Zero is the expected answer, so the variable starts at -1 to show that it was filled in. By
    // now xdotool has let go of ctrl and alt.
    int held = -1;
    QString error;
    ASSERT_TRUE(keys.HeldModifiers(held, error)) << error.toStdString();
    EXPECT_EQ(held, 0);

    ASSERT_TRUE(grab->Release(error)) << error.toStdString();
    // Asking from another connection shows that the server itself has dropped the grab, which the
    // first object's own state could not prove.
    Platform::Linux::XcbGlobalHotKeys other(mOther);
    EXPECT_TRUE(other.Grab(kK, kControlOption, taken, reason)) << "a released combination is free again";
}

TEST_F(XcbGlobalHotKeysTest, ACombinationAnotherClientHoldsIsReportedTaken)
{
    Platform::Linux::XcbGlobalHotKeys other(mOther);
    bool taken = false;
    QString reason;
    auto held = other.Grab(kJ, kControlOption, taken, reason);
    ASSERT_TRUE(held);

    Platform::Linux::XcbGlobalHotKeys keys(mProgram);
    // An X server refuses a key grab that another client already holds with a BadAccess error,
    // which the reason text has to name.
    EXPECT_FALSE(keys.Grab(kJ, kControlOption, taken, reason));
    EXPECT_TRUE(taken);
    EXPECT_TRUE(reason.contains(QStringLiteral("BadAccess"))) << reason.toStdString();

    // Nothing of the refused grab stays behind: once the other client lets
    // go, the combination can be had.
    held.reset();
    // Requests wait in the connection's output buffer, and nothing else here sends those of the
    // other client; unflushed, the ungrab might not reach the server before the next attempt.
    xcb_flush(mOther);
    EXPECT_TRUE(keys.Grab(kJ, kControlOption, taken, reason)) << reason.toStdString();
}

} // namespace
