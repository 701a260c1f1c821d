// Desktop entries that other programs put in the applications folders, read
// by the real back ends under a window manager: folder links that loop, an
// icon that is a named pipe, a program installed after its entry was read.
#include "platform/linux/DesktopEntryBundleInspector.h"
#include "platform/linux/LinuxSystemFacts.h"
#include "platform/linux/xcb/LinuxApplicationControl.h"
#include "platform/linux/xcb/LinuxWorkspace.h"
#include "support/EventLoop.h"
#include "support/FixtureApp.h"
#include "support/PreferenceFixtures.h"
#include "support/RunningWithPid.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TestSupport::FixtureApp;

// Upper limit in milliseconds for the waits on the window manager and on started processes.
constexpr int kEntriesPatienceMs = 20000;

// Every test gets a data folder of its own, so the applications listed are exactly those it wrote.
// The members are built before SetUp runs, so XDG_DATA_HOME already points there when the back
// ends are made.
class EntriesDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(mData.path()).mkpath(QStringLiteral("applications")));
        // Fresh back ends that read this test's own folders.
        Platform::ServiceSlot<Platform::BundleInspector>::Install(
            std::make_unique<Platform::Linux::DesktopEntryBundleInspector>());
        Platform::ServiceSlot<Platform::Workspace>::Install(
            std::make_unique<Platform::Linux::LinuxWorkspace>(QStringLiteral("com.brenvikapps.vantrel.desktop")));
    }

    QString Apps() const { return QDir(mData.path()).filePath(QStringLiteral("applications")); }

    // The path is relative to the applications folder; missing folders are not created, so a
    // subfolder must exist beforehand.
    QString Write(const QString& relative, const QByteArray& keys)
    {
        const QString path = Apps() + QLatin1Char('/') + relative;
        QFile entry(path);
        EXPECT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\n" + keys);
        return path;
    }

    // The caller owns the program and must keep the pointer for as long as the window is needed.
    static std::unique_ptr<FixtureApp> StartFixture(const QString& wmClass)
    {
        FixtureApp::Options options;
        options.WmClass = wmClass;
        options.Title = wmClass;
        auto fixture = std::make_unique<FixtureApp>(options);
        EXPECT_TRUE(fixture->Start()) << wmClass.toStdString();
        return fixture;
    }

    // Must stay declared before mDataHome, which reads its path while being built. In reverse
    // order, the variable is let go before the folder is removed.
    QTemporaryDir mData;
    TestSupport::ScopedEnv mDataHome{"XDG_DATA_HOME", QFile::encodeName(mData.path())};
};

TEST_F(EntriesDesktop, LinksToFoldersThatLoopLeaveStartUpAndMatchingAlone)
{
    const QString entry = Write(QStringLiteral("vantrel-loop.desktop"),
                                "Name=Loop Fixture\nStartupWMClass=VantrelFixtureLoop\nExec=sleep 600\n");
    ASSERT_TRUE(QDir(Apps()).mkpath(QStringLiteral("sub/deeper")));
    // Leads back to the applications folder itself, so loop/loop/loop and so on never ends for a
    // reader that follows links blindly.
    ASSERT_TRUE(QFile::link(QStringLiteral("."), Apps() + QStringLiteral("/loop")));
    // Resolved from sub/deeper, two levels up is the applications folder again: a loop that closes
    // only after several steps.
    ASSERT_TRUE(QFile::link(QStringLiteral("../.."), Apps() + QStringLiteral("/sub/deeper/up")));

    EXPECT_EQ(Platform::Linux::LinuxSystemFacts(QStringLiteral("vantrel-loop.desktop"), {}).BundleName(),
              QStringLiteral("Loop Fixture"));
    // The entry can also be reached as loop/vantrel-loop.desktop and
    // sub/deeper/up/vantrel-loop.desktop, but must be listed once.
    ASSERT_EQ(Platform::Bundles().InstalledApplications().size(), 1);

    const auto fixture = StartFixture(QStringLiteral("VantrelFixtureLoop"));
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] {
            const auto application = TestSupport::RunningWithPid(fixture->Pid());
            return application && application->BundlePath() == entry;
        },
        kEntriesPatienceMs));

    // Launching the entry reads it alone as well.
    Platform::Linux::LinuxApplicationControl control;
    // -1 means that no answer has come yet. The wait below ends on 0 as well, and the check after
    // it then demands a real pid.
    qint64 launched = -1;
    QString error;
    ASSERT_TRUE(control.Launch(
        entry, [&](qint64 pid, const QString&) { launched = pid; }, error))
        << error.toStdString();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return launched >= 0; }, kEntriesPatienceMs));
    ASSERT_GT(launched, 0);
    QFile environment(QStringLiteral("/proc/%1/environ").arg(launched));
    // Read again until it fits: between fork and exec a new process still shows the environment of
    // the one that started it.
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] {
            // An open QFile cannot be opened again, so each round closes it first and reads from
            // the start.
            environment.close();
            return environment.open(QIODevice::ReadOnly)
                   && environment.readAll().contains("GIO_LAUNCHED_DESKTOP_FILE=" + QFile::encodeName(entry));
        },
        kEntriesPatienceMs));
    ::kill(pid_t(launched), SIGKILL);
}

// A thread keeps trying to open the pipe for writing while the icon is asked for in two ways. A
// reader would let one of those tries succeed.
TEST_F(EntriesDesktop, AnIconThatIsANamedPipeIsNeverOpened)
{
    const QString pipe = QDir(mData.path()).filePath(QStringLiteral("icon.png"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString entry = Write(QStringLiteral("vantrel-pipe.desktop"),
                                "Name=Pipe Fixture\nStartupWMClass=VantrelFixturePipe\nExec=sleep 600\nIcon="
                                    + QFile::encodeName(pipe) + "\n");
    // A writer can open the pipe only while something has it open for
    // reading: then the program did, and the writer lets it go on.
    std::atomic<bool> stop{false};
    std::atomic<bool> opened{false};
    std::thread writer([&] {
        while (!stop) {
            // Without O_NONBLOCK this call would itself wait for a reader, and the thread could
            // then never see stop.
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                opened = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });

    // Pinned: the icon of the entry file.
    const QIcon pinned = Platform::TheWorkspace().IconForFile(entry);
    // Asks for real pixels, since a QIcon may put off reading its file until it is drawn.
    pinned.pixmap(32, 32);
    // Running: the icon of the matched application.
    const auto fixture = StartFixture(QStringLiteral("VantrelFixturePipe"));
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] {
            const auto application = TestSupport::RunningWithPid(fixture->Pid());
            return application && application->BundlePath() == entry;
        },
        kEntriesPatienceMs));
    TestSupport::RunningWithPid(fixture->Pid())->Icon().pixmap(32, 32);
    // Set before the join, or the writer's loop would never end; opened is read only after the
    // thread has finished.
    stop = true;
    writer.join();
    EXPECT_FALSE(opened);
}

// The entry is first read while its program is missing and must be left out; once the program
// exists, the same entry must be matched with no change to its own file.
TEST_F(EntriesDesktop, AProgramInstalledAfterItsEntryWasReadIsMatched)
{
    QTemporaryDir bin;
    const QString program = QDir(bin.path()).filePath(QStringLiteral("vantrel-late-tool"));
    // Exec gives the full path of a file that does not exist yet.
    const QString entry = Write(QStringLiteral("vantrel-late.desktop"),
                                "Name=Late Fixture\nStartupWMClass=VantrelFixtureLate\nExec="
                                    + QFile::encodeName(program) + "\n");
    EXPECT_TRUE(Platform::Bundles().InstalledApplications().isEmpty()) << "its program is not there yet";

    // Installed outside the applications folders: no folder change tells of it.
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // The execute permission matters as much as the file: without it the path names no program
    // that could be run.
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // The fixture only carries the window class from the entry; the script itself is never run.
    const auto fixture = StartFixture(QStringLiteral("VantrelFixtureLate"));
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] {
            const auto application = TestSupport::RunningWithPid(fixture->Pid());
            return application && application->BundlePath() == entry;
        },
        kEntriesPatienceMs));
    // The name comes from the entry's Name key, which shows that its contents were read and not
    // just its path found.
    EXPECT_EQ(TestSupport::RunningWithPid(fixture->Pid())->LocalizedName(), QStringLiteral("Late Fixture"));
}

} // namespace
