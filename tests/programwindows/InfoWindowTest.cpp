/*
 * Drives Info windows over simulated services and checks which instance or process they follow,
 * what their rows and toolbar show, and where their controls lie. The usual path is to set up a
 * bundle, a running application or a process record, open a window and hand it an entry through
 * Configure or ConfigureProcess. The simulated world is then changed and StateTimerAction called,
 * which runs a refresh pass at a known point without waiting for the timer. Layout checks call
 * LayoutControlsAt with a size instead, after the texts are set, since label heights follow from
 * the texts.
 */
#include "InfoWindowFixture.h"
#include "core/DebugLog.h"

#include "controls/Canvas.h"
#include "controls/TabPanel.h"
#include "controls/text/TextAreaUndo.h"
#include "programwindows/info/FittedLabel.h"
#include "support/AccessibleText.h"
#include "support/AppFontSize.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include <utility>

namespace {

using TestSupport::Spin;

// Gives the fixture the name under which its tests are listed and filtered.
class InfoWindow : public TestSupport::InfoWindowFixture {};

const QString kClockId = QStringLiteral("org.example.clock");

TEST_F(InfoWindow, FollowsOneInstanceByPriorityAndExactPath)
{
    const QString app = MakeApp(QStringLiteral("Clock.app"), kClockId, QStringLiteral("Clock"));
    const QString copy = MakeApp(QStringLiteral("Copy/Clock.app"), kClockId, QStringLiteral("Clock"));
    // The copy shares the identifier, is active and has the lowest id, 29. It would win by either
    // rule if the bundle path were not compared as well.
    auto elsewhere = RunApp(29, copy, kClockId);
    elsewhere->SetActive(true);
    auto first = RunApp(31, app, kClockId);
    auto second = RunApp(30, app, kClockId);

    ApplicationInfoWindow* window = OpenWindow();
    window->Configure(AppEntry(app, kClockId));
    ASSERT_NE(window->CurrentEntry(), nullptr);
    EXPECT_EQ(window->CurrentEntry()->ProcessID, 30) << "neither is active: the lowest id; the copy never counts";
    EXPECT_TRUE(window->CanManage());

    first->SetActive(true);
    // A refresh pass keeps the instance already followed, so 31 becoming active does not make the
    // window jump. The choice is made afresh by Configure, as the steps below show.
    window->StateTimerAction();
    EXPECT_EQ(window->CurrentEntry()->ProcessID, 30) << "the followed instance stays while it is valid";

    // Opened for a named instance: it wins over the active one.
    auto named = AppEntry(app, kClockId);
    named->ProcessID = 30;
    // The id comes with the launch token of that very start, so that the entry names one launch
    // and not merely a number that could be used again.
    named->LaunchToken = ApplicationCatalog::LaunchTokenFor(second);
    window->Configure(named);
    EXPECT_EQ(window->CurrentEntry()->ProcessID, 30);
    window->Configure(AppEntry(app, kClockId));
    EXPECT_EQ(window->CurrentEntry()->ProcessID, 31) << "without a named instance the active one";

    window->Configure(AppEntry(app, QString()));
    EXPECT_NE(window->CurrentEntry(), nullptr) << "the identifier is taken from the bundle";
    // No bundle exists at this path, so there is no identifier to fall back on and no instance can
    // be matched.
    auto noIdentifier = AppEntry(Path(QStringLiteral("Gone.app")), QString());
    window->Configure(noIdentifier);
    EXPECT_EQ(window->CurrentEntry(), nullptr);
}

TEST_F(InfoWindow, RunningThenEndedKeepsItsLastValues)
{
    const QString app = MakeApp(QStringLiteral("Clock.app"), kClockId, QStringLiteral("Clock"),
                                [](Platform::BundleInfo& info) { info.Version = QStringLiteral("2.1"); });
    auto clock = RunApp(12345, app, kClockId);
    // The architecture is set in the process table, not on the running application: the row is
    // filled from the process record. 62 with the 64-bit mark reads "x86 (64-bit)".
    mTable->Change(12345, [](Sim::Process& process) { process.Architecture = 62 + Platform::kArchitecture64Bit; });
    clock->SetActive(true);
    clock->SetHidden(true);

    ApplicationInfoWindow* window = OpenWindow();
    window->Configure(AppEntry(app, kClockId));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Clock Info"));
    EXPECT_EQ(window->lblState()->text(), QStringLiteral("Running \u00B7 Active \u00B7 Hidden"));
    EXPECT_EQ(window->lblPID()->text(), QStringLiteral("12345"));
    EXPECT_EQ(window->lblArchitecture()->text(), QStringLiteral("x86 (64-bit)"));
    EXPECT_EQ(window->lblProcessState()->text(), QStringLiteral("Hidden"));
    EXPECT_EQ(window->lblVersion()->text(), QStringLiteral("2.1"));
    // The bundle was given a version but no build, and an absent value gets words of its own
    // instead of an empty row.
    EXPECT_EQ(window->lblBuild()->text(), QStringLiteral("Not specified"));
    EXPECT_EQ(window->lblMenuState()->text(), QStringLiteral("Running-app list"));
    EXPECT_EQ(window->panProcessState()->currentIndex(), 0);
    EXPECT_TRUE(Enabled(window, "btnQuit"));
    // The application is hidden, so the button offers to show it.
    EXPECT_EQ(window->xToolbar()->GetButtonCaption(QStringLiteral("btnVisibility")), QStringLiteral("Show"));

    // The instance has to leave both the workspace and the process table before the pass, as a
    // real exit would remove it from both.
    Workspace->RemoveApplication(clock);
    mTable->Remove(12345);
    window->StateTimerAction();
    EXPECT_EQ(window->lblState()->text(), QStringLiteral("Not running"));
    EXPECT_EQ(window->panProcessState()->currentIndex(), 1);
    EXPECT_EQ(window->lblStoppedDetail()->text(),
              QStringLiteral("Open the application to see its current process details."));
    EXPECT_EQ(window->lblPID()->text(), QStringLiteral("12345")) << "the last known values stay";
    // This row follows the present state and is not kept like the process id: with no instance
    // left and no pin, "Running-app list" turns into "Not pinned".
    EXPECT_EQ(window->lblMenuState()->text(), QStringLiteral("Not pinned"));
    EXPECT_TRUE(Enabled(window, "btnOpen"));
    EXPECT_TRUE(Enabled(window, "btnReveal"));
    EXPECT_FALSE(Enabled(window, "btnQuit"));
    EXPECT_FALSE(Enabled(window, "btnVisibility"));
    // The instance was hidden when it ended. Its flag must not outlive it, so the caption falls
    // back to Hide, on a button that is now off.
    EXPECT_EQ(window->xToolbar()->GetButtonCaption(QStringLiteral("btnVisibility")), QStringLiteral("Hide"));
}

TEST_F(InfoWindow, VersionAndBuildComeFromThePackageWhileTheWindowKeepsAnswering)
{
    auto& packages = FreshSim<Platform::PackageVersions, Platform::Sim::SimPackageVersions>();
    const QString app = MakeApp(QStringLiteral("Clock.app"), kClockId, QStringLiteral("Clock"));
    packages.SetOwner(app, {QStringLiteral("clock"), QStringLiteral("3.4.1"), QStringLiteral("2+deb12u1")});
    // Holding the answers before the window is configured makes the waiting state certain.
    // Otherwise the lookup might finish before the first checks of the rows.
    packages.Hold();

    // The package database is still being read: the window is drawn and
    // refreshed meanwhile, with the rows it can fill.
    ApplicationInfoWindow* window = OpenWindow();
    window->Configure(AppEntry(app, kClockId));
    window->StateTimerAction();
    EXPECT_EQ(window->lblVersion()->text(), QStringLiteral("Not specified"));
    EXPECT_EQ(window->lblBuild()->text(), QStringLiteral("Not specified"));
    EXPECT_EQ(window->lblIdentifier()->text(), kClockId);

    packages.Release();
    // The answer arrives through the event loop, so the row is polled instead of read straight
    // after the release. No StateTimerAction is called in between: the answer fills the rows by
    // itself.
    ASSERT_TRUE(TestSupport::WaitUntil([window] { return window->lblVersion()->text() == QStringLiteral("3.4.1"); }));
    EXPECT_EQ(window->lblBuild()->text(), QStringLiteral("2+deb12u1"));
    window->StateTimerAction();
    window->StateTimerAction();
    EXPECT_EQ(window->lblVersion()->text(), QStringLiteral("3.4.1")) << "the answer holds through the passes";
    // This is an assertion that ends the test, because first() on the next line needs a list that
    // is not empty.
    ASSERT_EQ(packages.Asked().size(), 1) << "one lookup per application, not one per pass";
    EXPECT_EQ(packages.Asked().first().first(), app);

    // No package owns another application: its rows say so.
    const QString other = MakeApp(QStringLiteral("Other.app"), QStringLiteral("org.example.other"));
    window->Configure(AppEntry(other, QStringLiteral("org.example.other")));
    // Two waits are needed. The second question being asked does not mean it has been answered,
    // and the rows read "Not specified" in both states, so checking them early would prove
    // nothing.
    ASSERT_TRUE(TestSupport::WaitUntil([&packages] { return packages.Asked().size() == 2; }));
    ASSERT_TRUE(
        TestSupport::WaitUntil([window] { return window->findChild<PackageVersionLookup*>()->Answer().has_value(); }));
    window->StateTimerAction();
    EXPECT_EQ(window->lblVersion()->text(), QStringLiteral("Not specified"));
    EXPECT_EQ(window->lblBuild()->text(), QStringLiteral("Not specified"));
}

TEST_F(InfoWindow, AMovedOrReplacedApplicationIsMissing)
{
    // A bundle does stand at the entry's path, but with another identifier. That mismatch alone
    // makes the application count as missing, even though the path exists.
    const QString app = MakeApp(QStringLiteral("Clock.app"), QStringLiteral("org.example.other"));
    ApplicationInfoWindow* window = OpenWindow();
    window->Configure(AppEntry(app, kClockId));
    EXPECT_EQ(window->lblState()->text(), QStringLiteral("Unavailable"));
    EXPECT_EQ(window->lblStoppedTitle()->text(), QStringLiteral("Application unavailable"));
    // A missing application gives "Unavailable" here, as opposed to the "Not specified" of a
    // bundle that is present but names no version.
    EXPECT_EQ(window->lblVersion()->text(), QStringLiteral("Unavailable"));
    EXPECT_EQ(window->lblAppName()->text(), QStringLiteral("Clock")) << "the entry's own title";
    for (const char* item : {"btnOpen", "btnReveal", "btnVisibility", "btnQuit", "btnForceQuit", "btnSample"}) {
        EXPECT_FALSE(Enabled(window, item)) << item;
    }
}

TEST_F(InfoWindow, AFailureRepeatedEverySecondIsLoggedOnce)
{
    const QString app = MakeApp(QStringLiteral("Clock.app"), kClockId, QStringLiteral("Clock"));
    auto clock = RunApp(40, app, kClockId);
    // Without a launch date the instance cannot be told from a later one with the same id, so it
    // cannot be verified and may not be managed.
    clock->SetLaunchDate(std::nullopt);
    const QString sentence = QStringLiteral("could not be verified");

    ApplicationInfoWindow* window = OpenWindow();
    window->Configure(AppEntry(app, kClockId));
    for (int tick = 0; tick < 5; ++tick) {
        window->StateTimerAction();
    }
    // Configure and the five ticks all meet the same failure, and one line is written for the lot.
    EXPECT_EQ(LogLinesContaining(sentence), 1);
    EXPECT_FALSE(window->CanManage());
    EXPECT_EQ(window->lblOpened()->text(), QStringLiteral("Unavailable"));

    clock->SetLaunchDate(1700000000.0);
    // The good pass between the failures resets the memory of what was logged. The next failure
    // then adds one line, and the pass repeating it adds none, which makes two in all.
    window->StateTimerAction();
    EXPECT_TRUE(window->CanManage());
    clock->SetLaunchDate(std::nullopt);
    window->StateTimerAction();
    window->StateTimerAction();
    EXPECT_EQ(LogLinesContaining(sentence), 2) << "logged again once it had changed";
}

TEST_F(InfoWindow, ProcessViewAndItsEnd)
{
    // With an empty name the simulated executable path ends at its folder, which is why
    // "/usr/bin/" is expected further down.
    Put(777, "");
    mTable->Change(777, [](Sim::Process& process) { process.Identity.ParentPID = 1; });
    auto row = ProcessCatalog::FromRecord(ProcessTableReader().Read(777, true, false));
    ASSERT_TRUE(row->IsReadable);
    // With no name to show, title and heading are built from the id.
    row->Name.clear();

    ApplicationInfoWindow* window = OpenWindow();
    window->ConfigureProcess(row);
    ASSERT_TRUE(window->IsProcessMode());
    EXPECT_EQ(window->panInfoKind()->currentIndex(), 1);
    EXPECT_EQ(window->lblAppName()->text(), QStringLiteral("Process 777"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Process 777 Info"));
    EXPECT_EQ(window->lblState()->text(), QStringLiteral("Running process"));
    EXPECT_EQ(window->lblNativeParent()->text(), QStringLiteral("1"));
    EXPECT_EQ(window->lblNativeUser()->text(), QStringLiteral("ada"));
    EXPECT_EQ(window->txtNativeExecutable()->Text(), QStringLiteral("/usr/bin/"));
    EXPECT_TRUE(window->txtNativeExecutable()->isReadOnly());
    EXPECT_NE(window->xToolbar()->GetToolbarItem(QStringLiteral("btnCopyPID")), nullptr);
    // Each view has its own set of items: those of the application view are taken out, not merely
    // disabled, so looking one up gives null.
    EXPECT_EQ(window->xToolbar()->GetToolbarItem(QStringLiteral("btnOpen")), nullptr);
    EXPECT_TRUE(Enabled(window, "btnCopyPID"));
    // Kept to compare after the process has ended, when an icon looked up anew could differ.
    const QString key = window->IconKey();

    mTable->Remove(777);
    window->StateTimerAction();
    EXPECT_EQ(window->lblState()->text(), QStringLiteral("Process unavailable"));
    EXPECT_EQ(window->lblNativePID()->text(), QStringLiteral("777"));
    EXPECT_TRUE(window->lblNativeDetail()->text().startsWith(QStringLiteral("This process ended")));
    // Reveal and Copy PID go off together with the signals, though the executable and the id are
    // still on show: no button acts on a process that is no longer verified.
    for (const char* item : {"btnReveal", "btnCopyPID", "btnQuit", "btnForceQuit", "btnSample"}) {
        EXPECT_FALSE(Enabled(window, item)) << item;
    }
    EXPECT_EQ(window->IconKey(), key) << "the icon stays";

    // Back to an application: the toolbar and page follow.
    const QString app = MakeApp(QStringLiteral("Clock.app"), kClockId, QStringLiteral("Clock"));
    window->Configure(AppEntry(app, kClockId));
    EXPECT_FALSE(window->IsProcessMode());
    EXPECT_EQ(window->panInfoKind()->currentIndex(), 0);
    EXPECT_EQ(window->xToolbar()->GetToolbarItem(QStringLiteral("btnCopyPID")), nullptr);
    EXPECT_NE(window->xToolbar()->GetToolbarItem(QStringLiteral("btnOpen")), nullptr);
}

// The sentence of an ended process comes to a view laid out without it, and
// wraps to more lines than the room kept for it at a larger font: each line
// shows, under the executable and inside the page, at the window's size and
// at its smallest.
TEST_F(InfoWindow, TheEndedProcessSentenceShowsAllItsLines)
{
    const TestSupport::AppFontSize fonts;
    for (const qreal points : {0.0, 12.0}) {
        fonts.Use(points);
        const QFont font = QApplication::font();
        // Entered again in each round, since the round before removed this id from the table.
        Put(779, "worker");
        ApplicationInfoWindow* window = OpenWindow();
        window->ConfigureProcess(ProcessCatalog::FromRecord(ProcessTableReader().Read(779, true, false)));
        const auto* detail = qobject_cast<const FittedLabel*>(window->lblNativeDetail());
        ASSERT_NE(detail, nullptr);
        // Laid out while the process runs, with no sentence, then as it ends.
        const QSize opened = detail->parentWidget()->size();
        window->LayoutControlsAt(opened.width(), opened.height());
        ASSERT_TRUE(detail->text().isEmpty());
        mTable->Remove(779);
        window->StateTimerAction();
        ASSERT_TRUE(detail->text().endsWith(QStringLiteral("Select its current row in Processes.")));
        for (const QSize size : {opened, QSize(580, 360)}) {
            window->LayoutControlsAt(size.width(), size.height());
            const std::string at = QStringLiteral("%1 pt, %2x%3")
                                       .arg(font.pointSizeF())
                                       .arg(size.width())
                                       .arg(size.height())
                                       .toStdString();
            const QRect frame = detail->geometry();
            // Makes sure the case is the intended one: if the sentence fitted on one line, the
            // height check below would hold without wrapping being tested.
            EXPECT_GT(detail->TextHeightAt(frame.width()), QFontMetrics(font).height()) << at << ": it wraps";
            EXPECT_GE(frame.height(), detail->TextHeightAt(frame.width())) << at;
            // Executable, sentence and page are placed in the same coordinates, so their edges
            // compare directly. QRect's bottom() is the last row inside the frame, hence the
            // strict comparison.
            EXPECT_GT(frame.top(), window->txtNativeExecutable()->geometry().bottom()) << at;
            EXPECT_LE(frame.bottom(), window->panInfoKind()->geometry().bottom()) << at;
        }
        window->close();
    }
}

// At a larger font each caption of either view is as wide as its text, and
// the value it names starts to its right and stays inside the window.
TEST_F(InfoWindow, AtALargerFontEveryCaptionIsWholeBesideItsValue)
{
    const TestSupport::AppFontSize fonts;
    fonts.Use(12);
    ApplicationInfoWindow* window = OpenWindow();
    const QSize opened = window->lblNativeDetail()->parentWidget()->size();
    // Places the controls of both views at once, which is why captions of the process view can be
    // measured without a process being configured.
    window->LayoutControlsAt(opened.width(), opened.height());
    const QList<QLabel*> captions = {window->lblVersionCaption(),       window->lblBuildCaption(),
                                     window->lblIdentifierCaption(),    window->lblLocationCaption(),
                                     window->lblMenuStateCaption(),     window->lblPIDCaption(),
                                     window->lblArchitectureCaption(),  window->lblOpenedCaption(),
                                     window->lblProcessStateCaption(),  window->lblNativePIDCaption(),
                                     window->lblNativeParentCaption(),  window->lblNativeUserCaption(),
                                     window->lblNativeStartedCaption(), window->lblNativeExecutableCaption()};
    for (QLabel* caption : captions) {
        const std::string name = caption->text().toStdString();
        // The buddy is the value that a caption names. The geometry checks below go through it, so
        // a caption without one has to stop the test here.
        ASSERT_NE(caption->buddy(), nullptr) << name;
        EXPECT_GE(caption->width(), QFontMetrics(caption->font()).horizontalAdvance(caption->text())) << name;
        EXPECT_GT(caption->buddy()->x(), caption->geometry().right()) << name;
        EXPECT_LE(caption->buddy()->geometry().right(), opened.width()) << name;
    }
}

// What a reader says of the process view, and an empty value row that a
// click would put the focus in, where nothing shows.
TEST_F(InfoWindow, AReaderHearsTheIconAndTheExecutableAndAnEmptyValueTakesNoFocus)
{
    Put(778, "");
    ApplicationInfoWindow* window = OpenWindow();
    window->ConfigureProcess(ProcessCatalog::FromRecord(ProcessTableReader().Read(778, true, false)));
    ASSERT_TRUE(window->IsProcessMode());
    EXPECT_EQ(TestSupport::AccessibleName(window->cvsAppIcon()), QStringLiteral("Application icon"));
    EXPECT_EQ(TestSupport::AccessibleName(window->txtNativeExecutable()), window->lblNativeExecutableCaption()->text());
    ASSERT_TRUE(window->lblNativeDetail()->text().isEmpty());
    // The sentence is empty while the process runs, so the label takes focus from neither Tab nor
    // a click. The id beside it has text and takes both.
    EXPECT_EQ(window->lblNativeDetail()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(window->lblNativePID()->focusPolicy(), Qt::StrongFocus);

    mTable->Remove(778);
    window->StateTimerAction();
    ASSERT_FALSE(window->lblNativeDetail()->text().isEmpty());
    // The policy follows the text: once the sentence is there, it can be reached and read.
    EXPECT_EQ(window->lblNativeDetail()->focusPolicy(), Qt::StrongFocus);
}

// Each value a reader can reach: Tab stops at it, and its caption names it.
TEST_F(InfoWindow, TabReachesEachValueAndItsCaptionLabelsIt)
{
    const QString app = MakeApp(QStringLiteral("Clock.app"), kClockId, QStringLiteral("Clock"));
    ApplicationInfoWindow* window = OpenWindow();
    window->Configure(AppEntry(app, kClockId));
    // Lets pending events run, so that visibility has settled before the focus chain is walked.
    Spin(5);
    EXPECT_EQ(TestSupport::AccessibleName(window->tabDetails()), QStringLiteral("Details"));
    const std::pair<PlainTextLabel*, PlainTextLabel*> rows[] = {
        {window->lblVersionCaption(), window->lblVersion()},
        {window->lblIdentifierCaption(), window->lblIdentifier()},
        {window->lblLocationCaption(), window->lblLocation()},
        {window->lblMenuStateCaption(), window->lblMenuState()},
    };
    QList<QWidget*> reached;
    QWidget* at = window->tabDetails();
    // The focus chain is a ring with no end to stop at, so the walk is bounded; the values must
    // turn up within 40 steps.
    for (int step = 0; step < 40; ++step) {
        at = at->nextInFocusChain();
        // The chain also holds widgets that are hidden, disabled or closed to Tab. Skipping them
        // leaves the ones where Tab would stop.
        if (at->isVisible() && at->isEnabled() && (at->focusPolicy() & Qt::TabFocus)) {
            reached.append(at);
        }
    }
    for (const auto& [caption, value] : rows) {
        SCOPED_TRACE(caption->text().toStdString());
        ASSERT_TRUE(value->isVisible());
        ASSERT_FALSE(value->text().isEmpty());
        EXPECT_TRUE(reached.contains(value)) << "Tab passes the value by";
        // Focus alone is not enough: this flag lets the keyboard select the text once Tab has
        // reached it.
        EXPECT_TRUE(value->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        EXPECT_EQ(TestSupport::AccessibleLabels(value), QStringList{caption->text()});
    }
}

// Laid out, every label is as high as its text needs: the window's own
// check, run as it opens, finds nothing, in either view.
TEST_F(InfoWindow, NoControlIsOffTheHeightItsContentNeeds)
{
    // Collects the lines themselves instead of a count, so that a failure prints which controls
    // were off and by how much.
    const auto offHeights = [] {
        QStringList off;
        for (const QString& line : DebugLogging::LogLines()) {
            if (line.contains(QStringLiteral(" pixels high where its content needs "))) {
                off << line;
            }
        }
        return off.join(QLatin1Char('\n')).toStdString();
    };
    const QString app = MakeApp(QStringLiteral("Clock.app"), kClockId, QStringLiteral("Clock"));
    // The log is emptied before the window opens, because the check writes its lines during
    // opening and clearing later would drop them.
    DebugLogging::ClearDebugLog();
    ApplicationInfoWindow* window = OpenWindow();
    window->Configure(AppEntry(app, kClockId));
    Spin(5);
    EXPECT_EQ(offHeights(), "");

    Put(778, "worker");
    DebugLogging::ClearDebugLog();
    ApplicationInfoWindow* process = OpenWindow();
    process->ConfigureProcess(ProcessCatalog::FromRecord(ProcessTableReader().Read(778, true, false)));
    // The empty result means something only once the window's check has run, so events are given
    // time first.
    Spin(5);
    EXPECT_EQ(offHeights(), "");
}

// For the superuser, signals to the process would be refused: the toolbar
// offers none and says why.
TEST_F(InfoWindow, AsTheSuperuserTheProcessViewOffersNoSignalAndSaysWhy)
{
    Put(778, "worker");
    auto row = ProcessCatalog::FromRecord(ProcessTableReader().Read(778, true, false));
    ApplicationInfoWindow* window = OpenWindow();
    window->ConfigureProcess(row);
    const auto tip = [window](const char* identifier) {
        // The item is used without a null check, so the identifier must belong to the toolbar of
        // the current view.
        return window->xToolbar()->GetToolbarItem(QLatin1String(identifier))->toolTip();
    };
    ASSERT_TRUE(Enabled(window, "btnQuit")) << "an ordinary user may quit it";
    EXPECT_EQ(tip("btnQuit"), QStringLiteral("Quit"));

    // The process id is kept and both user values become 0, the superuser. The window was
    // configured as an ordinary user, so the pass has to notice the change by itself.
    mTable->SetOwn(mTable->OwnProcessID(), 0, 0);
    window->StateTimerAction();
    for (const char* identifier : {"btnQuit", "btnForceQuit"}) {
        EXPECT_FALSE(Enabled(window, identifier)) << identifier;
        EXPECT_EQ(tip(identifier), QStringLiteral("Process actions require an ordinary signed-in user session."))
            << identifier;
    }
    EXPECT_FALSE(Enabled(window, "btnSample"));
    // Sampling gives a reason of its own, not the sentence shared by the two signal buttons.
    EXPECT_EQ(tip("btnSample"), QStringLiteral("Sample Activity is available only for an ordinary signed-in user."));
    EXPECT_TRUE(Enabled(window, "btnCopyPID")) << "what the session allows stays on";
}

TEST_F(InfoWindow, AProcessOfAKnownApplicationShowsTheApplication)
{
    const QString app = MakeApp(QStringLiteral("Clock.app"), kClockId, QStringLiteral("Clock"));
    auto clock = RunApp(50, app, kClockId);
    auto row = std::make_shared<ProcessEntry>();
    row->PID = 50;
    row->Application = ApplicationCatalog::EntryForRunning(clock);
    // With the direct reference gone, the instance has to be found again from what the entry
    // recorded about it.
    row->Application->NativeApplication.reset(); // as the process catalogue makes them

    EXPECT_NE(ApplicationCatalog::ApplicationForProcessInfo(row->Application), nullptr);
    ApplicationInfoWindow* window = OpenWindow();
    window->ConfigureProcess(row);
    // Although it was handed a process row, the window switches to the application view, because
    // the row's application is still running as the same launch.
    EXPECT_FALSE(window->IsProcessMode());
    EXPECT_EQ(window->CurrentEntry()->ProcessID, 50);

    // Relaunched under the same id: no longer the instance the row named.
    clock->SetLaunchDate(clock->LaunchDate().value_or(0) + 5);
    EXPECT_EQ(ApplicationCatalog::ApplicationForProcessInfo(row->Application), nullptr);
    EXPECT_EQ(ApplicationCatalog::ApplicationForProcessInfo(nullptr), nullptr);
    window->ConfigureProcess(row);
    EXPECT_TRUE(window->IsProcessMode());
}

TEST_F(InfoWindow, LayoutAtCreatedMinimumAndOddSizes)
{
    ApplicationInfoWindow* window = OpenWindow();
    // A label as high as its text needs reads -1 for its height.
    const auto frame = [](const QWidget* control) {
        const QRect r = control->geometry();
        const auto* label = qobject_cast<const FittedLabel*>(control);
        const bool fitted = label && r.height() == label->TextHeightAt(r.width());
        return QList<int>{r.x(), r.y(), r.width(), fitted ? -1 : r.height()};
    };
    using Frame = QList<int>;

    // The page leaves 20 on either side and below: 620 - 40 is 580 wide, and 380 - 88 - 20 is 272
    // high.
    window->LayoutControlsAt(620, 380);
    EXPECT_EQ(frame(window->panInfoKind()), Frame({20, 88, 580, 272}));
    EXPECT_EQ(frame(window->tabDetails()), Frame({20, 88, 580, 272}));
    EXPECT_EQ(frame(window->cvsAppIcon()), Frame({20, 20, 48, 48}));
    EXPECT_EQ(frame(window->lblAppName()), Frame({80, 24, 520, -1}));
    EXPECT_EQ(frame(window->lblState()), Frame({80, 48, 520, -1}));
    // The overview's captions take 88 points, and one more here: the test
    // font's bold "Architecture:" is 89 wide.
    EXPECT_EQ(frame(window->lblVersion()), Frame({133, 132, 455, -1}));
    // Values start 12 right of the widest caption: 32 + 89 + 12 is 133, and 588 - 133 leaves the
    // version's 455.
    EXPECT_EQ(frame(window->lblMenuStateCaption()), Frame({32, 241, 89, -1}));
    EXPECT_EQ(frame(window->panProcessState()), Frame({32, 126, 556, 234}));
    // The title is centred on the stopped area and raised by 30: 126 + 234 / 2 - 30 is 213. The
    // detail follows 26 lower, at 239.
    EXPECT_EQ(frame(window->lblStoppedTitle()), Frame({48, 213, 524, -1}));
    EXPECT_EQ(frame(window->lblStoppedDetail()), Frame({48, 239, 524, -1}));
    EXPECT_EQ(frame(window->lblNativeUserCaption()), Frame({32, 164, 110, -1}));
    EXPECT_EQ(frame(window->lblNativeStarted()), Frame({154, 190, 434, -1}));
    // The executable takes what height is left above the sentence: 216 + 88 is 304, and a gap of
    // 12 leads to the sentence at 316.
    EXPECT_EQ(frame(window->txtNativeExecutable()), Frame({154, 216, 434, 88}));
    EXPECT_EQ(frame(window->lblNativeDetail()), Frame({32, 316, 556, -1}));

    window->LayoutControlsAt(580, 360);
    EXPECT_EQ(window->lblVersion()->width(), 415);
    EXPECT_EQ(window->lblNativePID()->width(), 394);
    EXPECT_EQ(frame(window->panInfoKind()), Frame({20, 88, 540, 252}));
    EXPECT_EQ(frame(window->panProcessState()), Frame({32, 126, 516, 214}));
    EXPECT_EQ(frame(window->lblStoppedTitle()), Frame({48, 203, 484, -1}));
    EXPECT_EQ(window->lblStoppedDetail()->y(), 229);
    // Being 20 lower, the window takes the whole loss from the executable, 88 to 68, and the
    // sentence moves up by the same 20.
    EXPECT_EQ(frame(window->txtNativeExecutable()), Frame({154, 216, 394, 68}));
    EXPECT_EQ(frame(window->lblNativeDetail()), Frame({32, 296, 516, -1}));
    EXPECT_EQ(window->lblAppName()->width(), 480);

    window->LayoutControlsAt(581, 361);
    EXPECT_EQ(window->panProcessState()->height(), 215);
    EXPECT_EQ(window->lblStoppedTitle()->y(), 203) << "126 + 107.5 - 30, truncated";
    EXPECT_EQ(window->lblStoppedDetail()->y(), 229);

    // Floors below the minimum size.
    window->LayoutControlsAt(400, 300);
    // Plain subtraction would give 368 - 133 = 235 for the version and 368 - 154 = 214 for the id,
    // so the floors of 320 and 260 take over.
    EXPECT_EQ(window->lblVersion()->width(), 320);
    EXPECT_EQ(window->lblNativePID()->width(), 260);
    // The same sums would leave the executable 300 - 20 - 44 - 12 - 216 = 8, so its floor of 64
    // applies.
    EXPECT_EQ(window->txtNativeExecutable()->height(), 64);
}

TEST_F(InfoWindow, FittedLocationMovesTheMenuRow)
{
    ApplicationInfoWindow* window = OpenWindow();
    // The text is set directly on the label and the layout run afterwards, because the height is
    // worked out during layout.
    window->lblLocation()->setText(QString());
    window->LayoutControlsAt(620, 380);
    const auto* location = qobject_cast<const FittedLabel*>(window->lblLocation());
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->height(), location->TextHeightAt(location->width())) << "as high as its text";
    EXPECT_EQ(window->lblMenuState()->y(), 241) << "the row keeps its room";

    QStringList words;
    for (int i = 0; i < 200; ++i) {
        words << QStringLiteral("folder");
    }
    window->lblLocation()->setText(words.join(QLatin1Char(' ')));
    window->lblMenuState()->setText(words.join(QLatin1Char(' ')));
    window->LayoutControlsAt(620, 380);
    EXPECT_EQ(window->lblLocation()->height(), 51) << "three lines at most";
    // The room for one line is already in 241. Three lines of 17 need two more, so the row moves
    // down by 34 to 275.
    EXPECT_EQ(window->lblMenuStateCaption()->y(), 275);
    // The menu line is capped at two lines of 17, one fewer than the location.
    EXPECT_EQ(window->lblMenuState()->height(), 34);
}

TEST_F(InfoWindow, CreatedStateAndOneTimer)
{
    // Created without OpenWindow, which would show it at once. The fixture does not track this
    // window, so the test closes it itself.
    auto* window = new ApplicationInfoWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Application Info"));
    EXPECT_EQ(window->lblAppName()->text(), QStringLiteral("Application"));
    EXPECT_EQ(window->lblState()->text(), QStringLiteral("Not running"));
    // The text set at creation differs from the one for a configured application that is not
    // running, which speaks of its "current process details".
    EXPECT_EQ(window->lblStoppedDetail()->text(), QStringLiteral("Open the application to see its process details."));
    EXPECT_FALSE(window->IncludeInWindowMenu);
    EXPECT_FALSE(window->HasStateTimer());
    const QString app = MakeApp(QStringLiteral("Clock.app"), kClockId, QStringLiteral("Clock"));
    // Configure is allowed before Show: the entry is kept, and Show fills the rows and starts the
    // timer.
    window->Configure(AppEntry(app, kClockId));
    EXPECT_EQ(window->lblIdentifier()->text(), QString()) << "recorded only, until the window opens";
    window->Show(QString(), true);
    EXPECT_TRUE(window->IsReady());
    EXPECT_TRUE(window->HasStateTimer());
    EXPECT_EQ(window->lblIdentifier()->text(), kClockId);
    window->tabDetails()->setCurrentIndex(1);
    window->Configure(AppEntry(app, kClockId));
    EXPECT_EQ(window->tabDetails()->currentIndex(), 1) << "the chosen tab stays";
    // isVisibleTo asks whether the label would show if the window did. The version lies on the
    // first tab and is hidden behind the second, which shows the stopped title because no instance
    // runs.
    EXPECT_FALSE(window->lblVersion()->isVisibleTo(window));
    EXPECT_TRUE(window->lblStoppedTitle()->isVisibleTo(window));
    window->close();
    Spin(5);
}

} // namespace
