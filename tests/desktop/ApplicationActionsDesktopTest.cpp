// The application actions against the real workspace back end: the
// program's own windows in Hide All, a relaunch of a program that lives on
// without windows, and a window that claims a process of this host from
// elsewhere. Run by CTest inside tests/support/desktop-session.
#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogActions.h"
#include "catalog/ApplicationCatalogState.h"
#include "catalog/ApplicationCatalogTesting.h"
#include "catalog/ApplicationHideAllRequest.h"
#include "core/AppRequests.h"
#include "platform/linux/DesktopEntryBundleInspector.h"
#include "platform/linux/InodeFileBookmarks.h"
#include "platform/linux/PidfdProcessSignals.h"
#include "platform/linux/ProcfsProcessTable.h"
#include "platform/linux/xcb/LinuxApplicationControl.h"
#include "platform/linux/xcb/LinuxWorkspace.h"
#include "support/EventLoop.h"
#include "support/FixtureApp.h"
#include "support/RecordedMessages.h"
#include "support/RunningWithPid.h"
#include "support/XcbAtom.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstring>

#include <unistd.h>

namespace {

using TestSupport::FixtureApp;

// Upper limit in milliseconds for the waits below; each wait names the condition it needs, so this
// bounds a failing run rather than pacing a passing one.
constexpr int kActionsPatienceMs = 20000;

// Writes the group header and the Type line itself, so callers pass only the keys that follow,
// each ended by a newline. A file of the same name is overwritten.
QString WriteActionsEntry(const QString& file, const QByteArray& keys)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                           + QStringLiteral("/applications");
    // mkpath also succeeds when the folder is already there, so repeated calls are fine.
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + file;
    QFile entry(path);
    // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a function
    // that returns void.
    EXPECT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\n" + keys);
    // The QFile goes out of scope here, which flushes and closes it, so the caller gets the path
    // of a complete file.
    return path;
}

// Gives each test a freshly started catalogue over the Linux back ends. The message service and
// the request handlers are swapped for the test's own and handed back in TearDown, and everything
// a user would have been shown lands in mMessages.
class ApplicationActionsDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program's own entry is installed, as a packaged program's is.
        mOwnEntry = WriteActionsEntry(QStringLiteral("com.brenvikapps.vantrel.desktop"), "Name=Vantrel\nExec=true\n");
        Platform::ServiceSlot<Platform::BundleInspector>::Install(
            std::make_unique<Platform::Linux::DesktopEntryBundleInspector>());
        Platform::ServiceSlot<Platform::FileBookmarks>::Install(
            std::make_unique<Platform::Linux::InodeFileBookmarks>());
        Platform::ServiceSlot<Platform::ProcessTable>::Install(std::make_unique<Platform::Linux::ProcfsProcessTable>());
        Platform::ServiceSlot<Platform::ProcessSignals>::Install(
            std::make_unique<Platform::Linux::PidfdProcessSignals>());
        Platform::ServiceSlot<Platform::ApplicationControl>::Install(
            std::make_unique<Platform::Linux::LinuxApplicationControl>());
        // The name passed here is the file written as mOwnEntry above; that is how the workspace
        // can tie this test process to an entry, which the Hide All test checks through
        // CurrentApplication.
        Platform::ServiceSlot<Platform::Workspace>::Install(
            std::make_unique<Platform::Linux::LinuxWorkspace>(QStringLiteral("com.brenvikapps.vantrel.desktop")));
        ApplicationCatalogTesting::Reset();
        auto messages = std::make_shared<TestSupport::RecordedMessages>();
        // The handler captures the fixture, so the recorder must not stay installed after the
        // fixture is gone; TearDown puts the earlier service back.
        messages->OnShow = [this](const QString& text) { mMessages.append(text); };
        // Install returns the service that was in place before, which is kept for TearDown.
        mProgramMessages = UserMessage::Install(std::move(messages));
        // No menu counts as open during these tests, and activating the program has no handler.
        mProgramRequests = AppRequests::Install({.ActivateProgram = {}, .MenuIsOpen = [] { return false; }});
        ApplicationCatalog::Initialize();
    }

    // Takes things down in the opposite order to SetUp: the catalogue is shut down while the
    // recorder and the test's handlers are still installed, and only then are the earlier ones
    // restored.
    void TearDown() override
    {
        ApplicationCatalog::Shutdown();
        // A test's clock may refer to a local variable of its body, which has ended by now, so the
        // clock is taken away before the next test.
        ApplicationCatalogTesting::SetActionClock(nullptr);
        AppRequests::Install(std::move(mProgramRequests));
        UserMessage::Install(std::move(mProgramMessages));
        ApplicationCatalogTesting::Reset();
        QFile::remove(mOwnEntry);
    }

    QString mOwnEntry;
    // Texts passed to the message service, in the order they were shown.
    QStringList mMessages;
    std::shared_ptr<MessageService> mProgramMessages;
    AppRequests::Handlers mProgramRequests;
};

TEST_F(ApplicationActionsDesktop, HideAllHidesTheProgramsOwnWindowsWithoutAFailure)
{
    // A plain widget of this test process plays the part of the program's own window.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Own window"));
    window.resize(240, 80);
    window.show();
    const qint64 own = QCoreApplication::applicationPid();
    // The window reaches the workspace through the X server, so the process is listed only some
    // time after show().
    ASSERT_TRUE(
        TestSupport::WaitUntil([&] { return TestSupport::RunningWithPid(own) != nullptr; }, kActionsPatienceMs));
    // Held until the end of the test, so that the last check can compare the very same object.
    const auto current = Platform::TheWorkspace().CurrentApplication();
    ASSERT_EQ(current->BundlePath(), QFileInfo(mOwnEntry).absoluteFilePath());

    // No deadline passes: the request ends only once the hide is seen.
    ApplicationCatalogTesting::SetActionClock([] { return 1000.0; });
    // Hide All has two steps: the capture settles which applications are meant, this process among
    // them as OwnApplication, and HideAll then acts on that request.
    const auto request = ApplicationCatalog::CaptureHideAll();
    ASSERT_TRUE(request->OwnApplication) << request->Failures.join(QLatin1Char('|')).toStdString();
    ApplicationCatalog::HideAll(request);
    // The request leaves this list when it has ended. The clock stands still at 1000, so it cannot
    // have ended by running out of time.
    ASSERT_TRUE(TestSupport::WaitUntil([] { return ApplicationCatalog::State().mHideAllRequests.isEmpty(); },
                                       kActionsPatienceMs));
    // A failure could show up in two places, the catalogue's list of launch errors and a message
    // to the user, so both must be empty.
    EXPECT_TRUE(ApplicationCatalog::State().mLaunchErrors.isEmpty())
        << ApplicationCatalog::State().mLaunchErrors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(current->IsHidden());
    // Qt learns of the minimized state from its own window events, which may arrive after the
    // workspace has seen the hide, hence a second wait.
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return window.isMinimized(); }, kActionsPatienceMs));
    EXPECT_EQ(Platform::TheWorkspace().CurrentApplication(), current);
}

// Relaunch asks the program to close, waits for the process to end and only then starts the entry.
// Here the window closes but the process stays, so the relaunch must stay pending until its
// deadline and then be given up.
TEST_F(ApplicationActionsDesktop, ARelaunchWaitsForAProgramThatLivesOnWithoutWindows)
{
    QTemporaryDir folder;
    // The entry's command creates this file, so its existence would prove that the relaunch had
    // started the program again.
    const QString marker = folder.filePath(QStringLiteral("launched"));
    // StartupWMClass equals the window class given to the fixture below; that links the running
    // window to this entry and its title.
    WriteActionsEntry(QStringLiteral("fixture-tray.desktop"),
                      "Name=Fixture Tray\nStartupWMClass=VantrelFixtureTray\nExec=touch " + QFile::encodeName(marker)
                          + "\n");
    FixtureApp::Options options;
    options.WmClass = QStringLiteral("VantrelFixtureTray");
    options.Title = options.WmClass;
    // Keeps the process alive after its window is closed, which is the case under test.
    options.KeepRunning = true;
    FixtureApp tray(options);
    ASSERT_TRUE(tray.Start());
    ASSERT_TRUE(
        TestSupport::WaitUntil([&] { return TestSupport::RunningWithPid(tray.Pid()) != nullptr; }, kActionsPatienceMs));
    // Kept from here on, because the lookup by pid finds nothing once the window has closed, while
    // this object still reports whether the process has ended.
    const auto application = TestSupport::RunningWithPid(tray.Pid());
    const ApplicationEntryRef entry = ApplicationCatalog::EntryForRunning(application);
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->Title, QStringLiteral("Fixture Tray"));

    // The catalogue reads this variable through the clock below, so the test decides when time
    // passes.
    double now = 1000;
    ApplicationCatalogTesting::SetActionClock([&] { return now; });
    ApplicationCatalog::PerformAction(QStringLiteral("relaunch"), entry, false);
    EXPECT_EQ(ApplicationCatalog::LastError(), QString());

    // Its window closes, the process runs on: it has not quit.
    ASSERT_TRUE(
        TestSupport::WaitUntil([&] { return TestSupport::RunningWithPid(tray.Pid()) == nullptr; }, kActionsPatienceMs));
    // The workspace no longer lists the program although its process lives; a missing window must
    // not be taken for an exit.
    EXPECT_TRUE(tray.IsRunning());
    TestSupport::Spin(1000); // a few polls
    EXPECT_FALSE(application->IsTerminated());
    // Still waiting: the clock has not moved from 1000, however long the polls went on.
    EXPECT_EQ(ApplicationCatalog::State().mRelaunchEntries.size(), 1);

    // Moves the clock from 1000 to 1021, past the relaunch's deadline, without waiting that long
    // for real.
    now += 21;
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !mMessages.isEmpty(); }, kActionsPatienceMs));
    // Comparing the whole list also proves that the message was shown once and nothing else was.
    EXPECT_EQ(mMessages, QStringList{QStringLiteral("Fixture Tray has not quit. Relaunch was canceled; the application "
                                                    "may be waiting for a document to be saved or closed.")});
    // The relaunch was canceled, so the entry's command must not have run.
    EXPECT_FALSE(QFileInfo::exists(marker));

    // Once the process itself ends, its object says so.
    tray.Kill();
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return application->IsTerminated(); }, kActionsPatienceMs));
}

// A window made on a connection of the test's own, with the properties a
// client may set as it likes.
class ClaimingWindow {
public:
    // With no display name given, xcb takes the one in DISPLAY, the same server the workspace
    // reads.
    ClaimingWindow()
        : mLink(xcb_connect(nullptr, nullptr))
    {
    }
    // Closing the connection makes the server destroy the windows made on it, so the object must
    // live for as long as the test needs them.
    ~ClaimingWindow() { xcb_disconnect(mLink); }

    // Makes a top-level window that claims the given pid, host and class. None of the three has to
    // be true, since the server stores properties without checking them.
    void Show(qint64 pid, const QByteArray& machine, const QByteArray& wmClass)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(mLink)).data;
        const xcb_window_t window = xcb_generate_id(mLink);
        xcb_create_window(mLink, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 100, 60, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        // A property of format 32 is read from 32-bit units, so the pid is narrowed before its
        // address is passed.
        const uint32_t value = static_cast<uint32_t>(pid);
        xcb_change_property(mLink, XCB_PROP_MODE_REPLACE, window, Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1,
                            &value);
        xcb_change_property(mLink, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 8,
                            uint32_t(machine.size()), machine.constData());
        // WM_CLASS holds two strings, instance and class, each ended by a zero byte. For
        // "VantrelWitness" that makes 2 * (14 + 1) = 30 bytes.
        const QByteArray classes = wmClass + '\0' + wmClass + '\0';
        xcb_change_property(mLink, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            uint32_t(classes.size()), classes.constData());
        // Mapped only after the properties are set, so whoever reacts to the window's appearance
        // finds them in place.
        xcb_map_window(mLink, window);
        // xcb only queues requests; without the flush the window might never reach the server.
        xcb_flush(mLink);
    }

private:
    xcb_atom_t Atom(const char* name) { return TestSupport::InternAtom(mLink, name); }

    xcb_connection_t* mLink;
};

// Two local processes are claimed by two windows that differ in the host they name. The witness,
// with this host's name, must be listed; the victim, with a foreign one, must be neither listed
// nor killed.
TEST_F(ApplicationActionsDesktop, AWindowFromAnotherHostNamesNoLocalProcessToForceQuit)
{
    QProcess victim;
    QProcess witness;
    for (QProcess* process : {&victim, &witness}) {
        process->start(QStringLiteral("sleep"), {QStringLiteral("600")});
        ASSERT_TRUE(process->waitForStarted());
    }
    char host[256] = {};
    // One byte less than the buffer is offered, so the last one stays zero and the name is
    // terminated even if it was cut.
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    ClaimingWindow windows;
    // As a program shown through ssh -X: another host's pid, which here
    // names the unrelated local process.
    windows.Show(victim.processId(), "far-away.example.org", "VantrelForged");
    // Shown after the forged window and on the same connection: once the witness is listed, the
    // forged window has been on the server for longer, which gives its absence below a meaning.
    windows.Show(witness.processId(), QByteArray(host), "VantrelWitness");
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return TestSupport::RunningWithPid(witness.processId()) != nullptr; },
                                       kActionsPatienceMs));
    EXPECT_EQ(TestSupport::RunningWithPid(victim.processId()), nullptr);

    // Force Quit of the instance the window stood for finds nothing to kill.
    auto claimed = std::make_shared<Platform::RunningApplication>();
    // Built by hand, since the workspace gives out no instance for the victim: it stands for the
    // application the forged window would have been.
    claimed->SetProcessIdentifier(victim.processId());
    EXPECT_FALSE(Platform::Applications().Hide(*claimed));
    auto entry = std::make_shared<ApplicationEntry>();
    entry->IsRunning = true;
    entry->ProcessID = victim.processId();
    // Taken from the witness, because there is no running application for the victim to take a
    // token from.
    entry->LaunchToken = ApplicationCatalog::LaunchTokenFor(TestSupport::RunningWithPid(witness.processId()));
    entry->NativeApplication = claimed;
    ApplicationCatalog::PerformAction(QStringLiteral("forcequit"), entry, true);
    EXPECT_EQ(ApplicationCatalog::LastError(), QStringLiteral("The selected application has quit."));
    // Gives a signal time to arrive and QProcess time to notice an exit; checked at once, the
    // state could still say Running.
    TestSupport::Spin(200);
    EXPECT_EQ(victim.state(), QProcess::Running);
    for (QProcess* process : {&victim, &witness}) {
        process->kill();
        process->waitForFinished();
    }
}

} // namespace
