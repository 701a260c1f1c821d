/*
 * Runs a fixture program with a window on a virtual X server and asks the class under test, by
 * process id, whether that program has stopped answering. Lines written to the fixture's standard
 * input freeze and thaw it, and the answer is polled until it changes. The answer has three
 * values: true, false, and none when nothing can be said of the process.
 */
#include "platform/linux/xcb/XcbApplicationResponsiveness.h"

#include "support/XvfbDisplay.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

using Platform::Linux::XcbApplicationResponsiveness;

TEST(XcbApplicationResponsiveness, AWindowThatStopsAnsweringIsNotRespondingUntilItAnswersAgain)
{
    TestSupport::XvfbDisplay display;
    if (!display.IsRunning()) {
        GTEST_SKIP() << "no virtual X display here";
    }
    QProcess program;
    program.setProcessEnvironment(display.Environment());
    program.start(QStringLiteral(VANTREL_BUILD_DIR "/tests/fixture_ResponsiveWindow"), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return program.readAllStandardOutput().contains("ready"); }, 20000));
    const auto pid = static_cast<qint32>(program.processId());

    XcbApplicationResponsiveness responsiveness(display.Name(), 1.0);
    auto answer = [&] { return responsiveness.IsNotResponding(pid); };
    // The optionals are compared whole. One that holds false still converts to true in a
    // condition, and the empty one, given for a process without windows, must match neither state.
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return answer() == std::optional<bool>(false); }, 20000));

    program.write("freeze\n");
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return answer() == std::optional<bool>(true); }, 20000));

    program.write("thaw\n");
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return answer() == std::optional<bool>(false); }, 20000));

    // A process without windows cannot be told.
    EXPECT_EQ(responsiveness.IsNotResponding(static_cast<qint32>(::getpid())), std::nullopt);

    // Closing its input tells the fixture to end; if it is still running after five seconds it is
    // killed.
    program.closeWriteChannel();
    if (!program.waitForFinished(5000)) {
        program.kill();
        program.waitForFinished(5000);
    }
}

// With no server to ask, the answer is a plain false and not the empty optional that a windowless
// process gets on a working display.
TEST(XcbApplicationResponsiveness, WithoutADisplayEveryProgramResponds)
{
    XcbApplicationResponsiveness responsiveness(QByteArray(":65000"), 1.0);
    EXPECT_EQ(responsiveness.IsNotResponding(1234), std::optional<bool>(false));
}

// The windows are read once for the questions of one pass: each program is
// still told by its own windows, one frozen beside one that answers.
TEST(XcbApplicationResponsiveness, ProgramsAskedInOnePassAreToldApart)
{
    TestSupport::XvfbDisplay display;
    if (!display.IsRunning()) {
        GTEST_SKIP() << "no virtual X display here";
    }
    QProcess programs[2];
    qint32 pids[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        programs[i].setProcessEnvironment(display.Environment());
        programs[i].start(QStringLiteral(VANTREL_BUILD_DIR "/tests/fixture_ResponsiveWindow"), {});
        ASSERT_TRUE(programs[i].waitForStarted(10000));
        ASSERT_TRUE(
            TestSupport::WaitUntil([&] { return programs[i].readAllStandardOutput().contains("ready"); }, 20000));
        // The id is read after the start has been confirmed, since QProcess gives 0 for a process
        // that is not running.
        pids[i] = static_cast<qint32>(programs[i].processId());
    }
    XcbApplicationResponsiveness responsiveness(display.Name(), 1.0);
    // Both questions are asked back to back, in the order of the pids array, so the expected lists
    // below read as first program, second program.
    auto answers = [&] {
        return QList<std::optional<bool>>{responsiveness.IsNotResponding(pids[0]),
                                          responsiveness.IsNotResponding(pids[1])};
    };
    const QList<std::optional<bool>> bothAnswer{false, false};
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return answers() == bothAnswer; }, 20000));
    programs[1].write("freeze\n");
    // Freezing the second program must give false, true; an answer carried from one program to the
    // other would make the two equal.
    const QList<std::optional<bool>> secondFrozen{false, true};
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return answers() == secondFrozen; }, 20000));
    for (QProcess& program : programs) {
        program.closeWriteChannel();
        if (!program.waitForFinished(5000)) {
            program.kill();
            program.waitForFinished(5000);
        }
    }
}
