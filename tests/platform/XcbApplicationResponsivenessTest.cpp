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
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return answer() == std::optional<bool>(false); }, 20000));

    program.write("freeze\n");
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return answer() == std::optional<bool>(true); }, 20000));

    program.write("thaw\n");
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return answer() == std::optional<bool>(false); }, 20000));

    // A process without windows cannot be told.
    EXPECT_EQ(responsiveness.IsNotResponding(static_cast<qint32>(::getpid())), std::nullopt);

    program.closeWriteChannel();
    if (!program.waitForFinished(5000)) {
        program.kill();
        program.waitForFinished(5000);
    }
}

TEST(XcbApplicationResponsiveness, WithoutADisplayEveryProgramResponds)
{
    XcbApplicationResponsiveness responsiveness(QByteArray(":65000"), 1.0);
    EXPECT_EQ(responsiveness.IsNotResponding(1234), std::optional<bool>(false));
}
