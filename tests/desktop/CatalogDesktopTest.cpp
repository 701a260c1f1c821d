// The catalogue on a real desktop: desktop entries in the session's own data
// folder, the tests' fixture program running under a window manager, the
// saved menu in a real preference file. Run by CTest inside
// tests/support/desktop-session.
#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogState.h"
#include "catalog/ApplicationCatalogTesting.h"
#include "platform/linux/DesktopEntryBundleInspector.h"
#include "platform/linux/InodeFileBookmarks.h"
#include "platform/linux/xcb/LinuxWorkspace.h"
#include "support/EventLoop.h"
#include "support/FixtureApp.h"
#include "support/PreferenceFixtures.h"
#include "support/RunningWithPid.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace ApplicationCatalog;
using Platform::WorkspaceEvent;
using TestSupport::FixtureApp;

// Long enough for a loaded machine; the workspace normally answers at once.
constexpr int kPatienceMs = 20000;

// WriteEntry puts its files here, and the back ends are expected to find them here;
// GenericDataLocation follows XDG_DATA_HOME.
QString ApplicationsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/applications");
}

// Returns the full path, which the tests later compare with BundlePath; the file is closed, and so
// complete, on return.
QString WriteEntry(const QString& file, const QByteArray& keys)
{
    QDir().mkpath(ApplicationsFolder());
    const QString path = ApplicationsFolder() + QLatin1Char('/') + file;
    QFile entry(path);
    EXPECT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\n" + keys);
    return path;
}

// Shared by the suite and by the process that the pin test starts. Preferences are not included:
// both callers set those up themselves beforehand.
void InstallDesktopBackends()
{
    Platform::ServiceSlot<Platform::BundleInspector>::Install(
        std::make_unique<Platform::Linux::DesktopEntryBundleInspector>());
    Platform::ServiceSlot<Platform::FileBookmarks>::Install(std::make_unique<Platform::Linux::InodeFileBookmarks>());
    Platform::ServiceSlot<Platform::Workspace>::Install(
        std::make_unique<Platform::Linux::LinuxWorkspace>(QStringLiteral("com.brenvikapps.vantrel.desktop")));
}

// xdotool prints one window id per line and the first is taken. When it finds none or cannot run,
// value(0) yields an empty string, which callers must check.
QString WindowOf(qint64 pid)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(pid)});
    search.waitForFinished(kPatienceMs);
    return QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0);
}

// Blocks until the command ends. A command that cannot start or crashes gives a negative result
// and so counts as failed too.
bool Xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// The window the window manager names active, empty when none is.
QString ActiveWindow()
{
    QProcess active;
    active.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    active.waitForFinished(kPatienceMs);
    // Trimming the newline lets the id be compared directly with the one from WindowOf.
    return QString::fromLatin1(active.readAllStandardOutput()).trimmed();
}

// The entries and the four fixture programs are made once and shared by the suite, so a test must
// leave them running; one that ends a program starts its own.
class CatalogDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sPreferences = new TestSupport::FilePreferences();
        InstallDesktopBackends();
        // Neither its file name nor its keys point to the first fixture; only the LaunchedFrom
        // option below connects the two.
        sLaunched = WriteEntry(QStringLiteral("fixture-launched.desktop"), "Name=Fixture Launched\nExec=true\n");
        // Found by StartupWMClass, which equals the second fixture's window class.
        sByClass = WriteEntry(QStringLiteral("fixture-two.desktop"),
                              "Name=Fixture Two\nStartupWMClass=VantrelFixtureTwo\nExec=true\n");
        // Found by its file name without the ending: "vantrel-fixture-three" against the window
        // class "VANTREL-fixture-THREE", which also shows that case does not matter.
        sById = WriteEntry(QStringLiteral("vantrel-fixture-three.desktop"), "Name=Fixture Three\nExec=true\n");
        // Found by the program it runs, as no other key or name fits the fourth fixture's class.
        // The other three entries run "true", so this rule cannot pick them.
        sByProgram = WriteEntry(QStringLiteral("fixture-four.desktop"),
                                "Name=Fixture Four\nTryExec=" + QFile::encodeName(FixtureApp::Program())
                                    + "\nExec=" + QFile::encodeName(FixtureApp::Program()) + " %F\n");
        // One program for each matching rule, in the order sLaunched, sByClass, sById, sByProgram;
        // the tests index sFixtures by that order.
        const struct {
            const char* wmClass;
            QString launchedFrom;
        } programs[] = {
            {"VantrelFixtureOne", sLaunched},
            {"VantrelFixtureTwo", QString()},
            {"VANTREL-fixture-THREE", QString()},
            {"VantrelFixtureFour", QString()},
        };
        for (const auto& program : programs) {
            FixtureApp::Options options;
            options.WmClass = QString::fromLatin1(program.wmClass);
            options.Title = options.WmClass;
            options.LaunchedFrom = program.launchedFrom;
            sFixtures.push_back(std::make_unique<FixtureApp>(options));
            // A failed start leaves SetUpTestSuite at once, with fewer fixtures in the list than
            // the table has rows.
            ASSERT_TRUE(sFixtures.back()->Start()) << program.wmClass;
        }
    }

    static void TearDownTestSuite()
    {
        // The fixtures go first, then the catalogue's state, and the preferences last, after their
        // user has been reset.
        sFixtures.clear();
        ApplicationCatalogTesting::Reset();
        delete sPreferences;
        sPreferences = nullptr;
    }

    static inline TestSupport::FilePreferences* sPreferences = nullptr;
    static inline std::vector<std::unique_ptr<FixtureApp>> sFixtures;
    static inline QString sLaunched;
    static inline QString sByClass;
    static inline QString sById;
    static inline QString sByProgram;
};

TEST_F(CatalogDesktop, EntriesInTheDataFolderAreFound)
{
    QStringList ids;
    for (const Platform::BundleInfo& info : Platform::Bundles().InstalledApplications()) {
        ids.append(info.Identifier);
    }
    // Looks for the four ids only, since the session may have other entries installed as well.
    for (const char* id :
         {"fixture-launched.desktop", "fixture-two.desktop", "vantrel-fixture-three.desktop", "fixture-four.desktop"}) {
        EXPECT_TRUE(ids.contains(QString::fromLatin1(id))) << id;
    }
}

TEST_F(CatalogDesktop, EachMatchingRuleFindsItsEntry)
{
    // Parallel to sFixtures: entry i must be the one matched to program i.
    const QString expected[] = {sLaunched, sByClass, sById, sByProgram};
    for (size_t i = 0; i < sFixtures.size(); ++i) {
        // Names the expected entry in every failure of this round, as the checks themselves are
        // the same for all four.
        SCOPED_TRACE(expected[i].toStdString());
        const qint64 pid = sFixtures[i]->Pid();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return TestSupport::RunningWithPid(pid) != nullptr; }, kPatienceMs));
        const auto application = TestSupport::RunningWithPid(pid);
        EXPECT_EQ(application->BundlePath(), expected[i]);
        // An application's identifier is the entry's file name with its ending, for example
        // "fixture-two.desktop".
        EXPECT_EQ(application->BundleIdentifier(), QFileInfo(expected[i]).fileName());
        EXPECT_EQ(application->Policy(), Platform::ActivationPolicy::Regular);
        EXPECT_TRUE(application->LaunchDate().has_value());
    }
    // The workspace must also know this test process itself, next to the fixtures.
    EXPECT_EQ(Platform::TheWorkspace().CurrentApplication()->ProcessIdentifier(), QCoreApplication::applicationPid());
}

// Pins an entry, checks the row here, then runs this same executable again so that the pin must
// come from the saved file and not from memory.
TEST_F(CatalogDesktop, APinIsSavedAndReloadedInANewProcessWithItsRunningInstance)
{
    ApplicationCatalogTesting::Reset();
    Load();
    ASSERT_TRUE(AddPin(sByClass)) << LastError().toStdString();
    // Index 1 is the program whose entry is sByClass, the one just pinned.
    const qint64 pid = sFixtures[1]->Pid();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return TestSupport::RunningWithPid(pid) != nullptr; }, kPatienceMs));
    // The pinned entry is expected in the first row, joined with its running instance rather than
    // listed beside it.
    const ApplicationEntryList rows = Snapshot(false);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(rows.first()->IsPinned && rows.first()->IsRunning);
    EXPECT_EQ(rows.first()->ProcessID, pid);
    EXPECT_EQ(rows.first()->Title, QStringLiteral("Fixture Two"));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The two variables carry over what the child cannot work out: which process and which entry
    // to expect. The first also switches its test on.
    environment.insert(QStringLiteral("VANTREL_DESKTOP_EXPECT_PID"), QString::number(pid));
    environment.insert(QStringLiteral("VANTREL_DESKTOP_EXPECT_ENTRY"), sByClass);
    child.setProcessEnvironment(environment);
    // The child's gtest output goes straight to this test's own, so its failures can be read in
    // the same log.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // Only the reload test runs in the child; without the filter it would run this test again and
    // start yet another child.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=CatalogDesktopReload.*")});
    // Two minutes, well above the 20 seconds that the child's own wait may take.
    ASSERT_TRUE(child.waitForFinished(120000));
    // Checked besides the exit code, which means nothing if the child crashed.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

// The second process of the test above: it reads the saved menu anew.
TEST(CatalogDesktopReload, TheSavedPinShowsItsRunningInstance)
{
    // Unset in an ordinary run, where no pin was prepared for this test, so it skips itself.
    const QByteArray pid = qgetenv("VANTREL_DESKTOP_EXPECT_PID");
    if (pid.isEmpty()) {
        GTEST_SKIP() << "started by the test above";
    }
    // Outside the CatalogDesktop fixture there is no sPreferences, so this process installs its
    // own preference domain before anything is loaded.
    Platform::ServiceSlot<Platform::PreferenceDomain>::Install(
        std::make_unique<Platform::Linux::PlistPreferenceDomain>());
    InstallDesktopBackends();
    ApplicationCatalogTesting::Reset();
    Load();
    ASSERT_TRUE(LastError().isEmpty()) << LastError().toStdString();
    // The pin is there as soon as Load returns, but its running instance appears only when the
    // workspace has found the window.
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] {
            const ApplicationEntryList rows = Snapshot(false);
            return !rows.isEmpty() && rows.first()->IsRunning;
        },
        kPatienceMs));
    const ApplicationEntryRef row = Snapshot(false).first();
    EXPECT_TRUE(row->IsPinned);
    EXPECT_EQ(row->BundlePath, QString::fromUtf8(qgetenv("VANTREL_DESKTOP_EXPECT_ENTRY")));
    EXPECT_EQ(row->ProcessID, pid.toLongLong());
}

// Minimizes, activates and kills a program from outside and follows each step through the
// workspace's events. Each command waits for the one before it to settle, as the window manager
// answers in its own time.
TEST_F(CatalogDesktop, HidingActivatingAndEndingAreSeenThroughEvents)
{
    // A program of its own, since it ends here: the suite's programs stay
    // running for the tests that come after, in whatever order.
    FixtureApp::Options options;
    options.WmClass = QStringLiteral("VantrelFixtureEnding");
    options.Title = options.WmClass;
    FixtureApp program(options);
    ASSERT_TRUE(program.Start());
    const qint64 pid = program.Pid();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return TestSupport::RunningWithPid(pid) != nullptr; }, kPatienceMs));
    const auto application = TestSupport::RunningWithPid(pid);
    QList<WorkspaceEvent> events;
    // The observer refers to local variables of this test, so it is removed again at the end.
    const int observer = Platform::TheWorkspace().AddObserver(
        [&](WorkspaceEvent event, const Platform::Workspace::RunningApplicationRef& about) {
            // Other programs' events are dropped, such as those of a suite fixture that gets the
            // focus when this window is minimized.
            if (about == application) {
                events.append(event);
            }
        });
    const QString window = WindowOf(pid);
    ASSERT_FALSE(window.isEmpty());
    QElapsedTimer clock;

    // Only what follows each command counts: the window manager may still
    // be activating the new window when the observer joins.
    events.clear();
    clock.start();
    ASSERT_TRUE(Xdotool({QStringLiteral("windowminimize"), window}));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return events.contains(WorkspaceEvent::Hidden); }, kPatienceMs));
    EXPECT_TRUE(application->IsHidden());
    std::printf("hidden seen after %lld ms\n", static_cast<long long>(clock.elapsed()));
    // The window manager marks the window hidden first and gives the focus
    // to another window after: asked to activate it before then, it never
    // takes the window out of the active state, and there is no activation
    // to see. Its own state and the program's must agree first.
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] { return ActiveWindow() != window && !application->IsActive() && application->IsHidden(); }, kPatienceMs))
        << "the window manager still names the minimized window active (" << ActiveWindow().toStdString()
        << "), or the program does not agree: active " << application->IsActive() << ", hidden "
        << application->IsHidden();

    // Drops any Activated from the window's first appearance, which would satisfy the wait below
    // before the command had worked.
    events.clear();
    clock.restart();
    ASSERT_TRUE(Xdotool({QStringLiteral("windowactivate"), window}));
    // The state and the focus are two properties the window manager changes
    // one after the other, in its own order.
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] { return events.contains(WorkspaceEvent::Activated) && events.contains(WorkspaceEvent::Unhidden); },
        kPatienceMs));
    EXPECT_TRUE(application->IsActive());
    EXPECT_FALSE(application->IsHidden());
    std::printf("active seen after %lld ms\n", static_cast<long long>(clock.elapsed()));

    // The list needs no clearing here: Terminated cannot have come before the program was killed.
    clock.restart();
    program.Kill();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return events.contains(WorkspaceEvent::Terminated); }, kPatienceMs));
    EXPECT_TRUE(application->IsTerminated());
    // The ended program must be gone from the list, while the object held here still answers.
    EXPECT_EQ(TestSupport::RunningWithPid(pid), nullptr);
    std::printf("end seen after %lld ms\n", static_cast<long long>(clock.elapsed()));
    Platform::TheWorkspace().RemoveObserver(observer);
}

} // namespace
