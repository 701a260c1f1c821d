/*
 * Checks the actions offered on applications: open, quit, force quit, relaunch, hide, show and
 * Hide All. An entry is a picture of an application from when the menu was built, so an action
 * first compares it with the live instance, and a refusal leaves a sentence in LastError. Failures
 * that show later, after a launch, a relaunch or a hide, arrive in Messages instead. The desktop
 * control and the signals are simulated and record what they were asked. Time moves through Now or
 * Advance, so deadlines pass without real waiting.
 */
#include "catalog/ApplicationHideAllRequest.h"
#include "support/ActionsFixture.h"

#include <QCoreApplication>

#include <csignal>

using namespace TestSupport;
using ApplicationCatalog::LastError;
using ApplicationCatalog::PerformAction;

namespace {

// The names are made public because the table of cases below uses them through a reference to this
// class, inside a test class derived from it. Protected members could not be reached that way.
class ApplicationActionsTest : public ActionsFixture {
public:
    using ActionsFixture::Running;
    using CatalogFixture::Workspace;
};

// Each case starts from an entry that would pass and spoils one thing, or passes no entry at all.
// The result must be null with the sentence that belongs to that one thing.
TEST_F(ApplicationActionsTest, ARunningInstanceIsValidatedByEveryPartOfItsIdentity)
{
    const struct {
        const char* name;
        std::function<ApplicationEntryRef(ApplicationActionsTest&)> make;
        const char* sentence;
    } cases[] = {
        {"no entry", [](auto&) { return ApplicationEntryRef(); }, "This application is no longer available."},
        {"folder",
         [](auto& t) {
             auto e = t.Running(301, QStringLiteral("Folder"));
             e->IsFolder = true;
             return e;
         },
         "Folders and separators do not have application process actions."},
        {"not running",
         [](auto& t) {
             // The native application is still in the workspace, so the entry's own flag is enough
             // for a refusal.
             auto e = t.Running(302, QStringLiteral("Idle"));
             e->IsRunning = false;
             return e;
         },
         "This application is no longer running."},
        {"process 1",
         [](auto& t) {
             auto e = t.Running(303, QStringLiteral("Init"));
             // Process 1 is the system's first process. It is refused even though the entry is
             // marked as running.
             e->ProcessID = 1;
             return e;
         },
         "This application is no longer running."},
        {"no launch token",
         [](auto& t) {
             auto e = t.Running(304, QStringLiteral("Tokenless"));
             // Without a token there is nothing to compare the live instance with, so the entry
             // cannot be verified even if the process is right.
             e->LaunchToken.clear();
             return e;
         },
         "The application instance could not be verified. Reopen the menu and try again."},
        {"quit since the menu was built",
         [](auto& t) {
             auto e = t.Running(305, QStringLiteral("Gone"));
             // The entry keeps its data after the application has left the workspace, just as an
             // open menu would.
             t.Workspace->RemoveApplication(e->NativeApplication);
             return e;
         },
         "The selected application has quit. Reopen the menu and try again."},
        {"relaunched (new launch token)",
         [](auto& t) {
             auto e = t.Running(306, QStringLiteral("Again"));
             // The entry's token was taken before this change of launch date, so the two no longer
             // match although the process id is the same.
             e->NativeApplication->SetLaunchDate(12.5);
             return e;
         },
         "The application instance has changed. Reopen the menu and try again."},
        {"another application under the same id",
         [](auto& t) {
             auto e = t.Running(307, QStringLiteral("Swapped"));
             // Process and launch date still match here. The identifier alone has to reveal the
             // difference.
             e->BundleIdentifier = QStringLiteral("org.test.other");
             return e;
         },
         "The application instance has changed. Reopen the menu and try again."},
        {"another user's process", [](auto& t) { return t.Running(308, QStringLiteral("Foreign"), 0); },
         "This application belongs to another user. Vantrel only acts on your own applications."},
    };
    for (const auto& c : cases) {
        const ApplicationEntryRef entry = c.make(*this);
        EXPECT_EQ(ApplicationCatalog::ValidateRunning(entry), nullptr) << c.name;
        EXPECT_EQ(LastError(), QString::fromUtf8(c.sentence)) << c.name;
    }

    auto self = Workspace->CurrentApplication();
    // Built by hand around the test program's own process id. The running flag and the token are
    // filled in so that the refusals for a stopped or unverifiable instance do not answer first.
    auto own = std::make_shared<ApplicationEntry>();
    own->IsRunning = true;
    own->ProcessID = self->ProcessIdentifier();
    own->LaunchToken = QStringLiteral("1.000000");
    own->NativeApplication = Run(own->ProcessID, Path(QStringLiteral("Me.app")), QStringLiteral("me"),
                                 QStringLiteral("Me"));
    EXPECT_EQ(ApplicationCatalog::ValidateRunning(own), nullptr);
    EXPECT_EQ(LastError(), QStringLiteral("Vantrel cannot target itself with this application action."));

    // Success leaves the previous sentence in place. A caller must therefore judge by the returned
    // pointer and not by whether LastError is empty.
    ApplicationCatalog::SetLastError(QStringLiteral("earlier"));
    const ApplicationEntryRef live = Running(320, QStringLiteral("Live"));
    EXPECT_EQ(ApplicationCatalog::ValidateRunning(live), live->NativeApplication);
    EXPECT_EQ(LastError(), QStringLiteral("earlier"));
}

// The workspace has not heard yet that the application ended and its id went
// to a new process: the hold reaches that process, which started later, so
// no signal is sent.
TEST_F(ApplicationActionsTest, NoSignalReachesAProcessThatGotTheIdOfTheApplication)
{
    const ApplicationEntryRef editor = Running(400, QStringLiteral("Editor"));
    // Gives the process behind the id a later start than the application had, which is the sign
    // that the id was reused.
    Signals->SetStart(400, 1900000000.0);
    // With the polite request declined, a quit would go on to a signal, as the next test shows.
    // The empty list of signals at the end therefore means that the identity check stopped it.
    Control->SetAnswer(false);
    for (const char* word : {"quit", "forcequit", "relaunch"}) {
        // Confirmed, so that a force quit is not refused for the missing confirmation instead.
        PerformAction(QString::fromLatin1(word), editor, true);
        EXPECT_EQ(LastError(), QStringLiteral("The application instance has changed. Reopen the menu and try again."))
            << word;
    }
    EXPECT_TRUE(Signals->Sent().isEmpty());
}

TEST_F(ApplicationActionsTest, TheDispatcherActsOnLiveInstancesAndRefusesWhatItMustNot)
{
    const ApplicationEntryRef editor = Running(400, QStringLiteral("Editor"));
    // Action words are matched without regard to case. A running application is activated and not
    // launched again, and success empties LastError.
    PerformAction(QStringLiteral("OPEN"), editor, false);
    EXPECT_EQ(LastError(), QString());
    EXPECT_EQ(Control->Calls(), QStringList{QStringLiteral("activate:400")});

    PerformAction(QStringLiteral("frobnicate"), editor, false);
    EXPECT_EQ(LastError(), QStringLiteral("This application action is unavailable."));

    // Nothing and nobody: no sentence, not even an old one.
    auto separator = std::make_shared<ApplicationEntry>();
    separator->IsSeparator = true;
    for (const ApplicationEntryRef& entry : {ApplicationEntryRef(), separator}) {
        // Set anew for each entry, so that an empty result proves the sentence was cleared and not
        // merely never set.
        ApplicationCatalog::SetLastError(QStringLiteral("old"));
        PerformAction(QStringLiteral("quit"), entry, false);
        EXPECT_EQ(LastError(), QString());
    }

    // Force Quit only once confirmed, and through the process held before
    // the identity test.
    PerformAction(QStringLiteral("forcequit"), editor, false);
    EXPECT_EQ(LastError(), QStringLiteral("Force Quit was not confirmed."));
    EXPECT_TRUE(Signals->Sent().isEmpty());
    PerformAction(QStringLiteral("forcequit"), editor, true);
    EXPECT_EQ(LastError(), QString());
    EXPECT_EQ(Signals->Sent(), (QList<QPair<qint32, int>>{{400, SIGKILL}}));

    // A polite quit closes the windows; without windows, SIGTERM.
    Control->ClearCalls();
    PerformAction(QStringLiteral("quit"), editor, false);
    EXPECT_EQ(Control->Calls(), QStringList{QStringLiteral("terminate:400")});
    // When the polite request is declined, the quit falls back to SIGTERM and still counts as a
    // success. Nothing is reported until the signal is refused too.
    Control->SetAnswer(false);
    PerformAction(QStringLiteral("quit"), editor, false);
    // The earlier SIGKILL is still in the list, so the last signal is the one to look at.
    EXPECT_EQ(Signals->Sent().last(), (QPair<qint32, int>{400, SIGTERM}));
    Signals->SetRefuse(true);
    PerformAction(QStringLiteral("quit"), editor, false);
    EXPECT_EQ(LastError(), QStringLiteral("Editor did not accept the quit request."));
}

TEST_F(ApplicationActionsTest, TheDesktopsFileManagerIsNeverQuitButCanBeHidden)
{
    const ApplicationEntryRef files = Running(410, QStringLiteral("Files"));
    // Written in capitals on purpose: the file manager has to be recognised whatever the case of
    // its identifier.
    Control->SetDesktopShell(QStringLiteral("ORG.TEST.FILES"));
    for (const char* word : {"quit", "forcequit", "relaunch"}) {
        // Even a confirmed force quit is refused. The two checks after the loop show that neither
        // a signal nor a polite request went out.
        PerformAction(QString::fromLatin1(word), files, true);
        EXPECT_EQ(LastError(), QStringLiteral("The file manager cannot be quit from Vantrel.")) << word;
    }
    EXPECT_TRUE(Signals->Sent().isEmpty());
    EXPECT_TRUE(Control->Calls().isEmpty());
    PerformAction(QStringLiteral("hide"), files, false);
    EXPECT_EQ(Control->Calls(), QStringList{QStringLiteral("hide:410")});
}

TEST_F(ApplicationActionsTest, OpenLaunchesOnceUntilTheLaunchCompletesOrThirtySecondsPass)
{
    const QString bundle = MakeApp(QStringLiteral("Writer.app"), QStringLiteral("org.test.writer"),
                                   QStringLiteral("Writer"));
    Pin(bundle);
    // The pinned application is not running, so opening it means a launch.
    const ApplicationEntryRef pin = State().mPins.last();

    PerformAction(QStringLiteral("open"), pin, false);
    EXPECT_EQ(LastError(), QString());
    // The second open falls within the first launch. It is dropped without an error, and one
    // launch call is recorded.
    PerformAction(QStringLiteral("open"), pin, false);
    EXPECT_EQ(LastError(), QString());
    EXPECT_EQ(Control->Calls(), QStringList{QStringLiteral("launch:") + bundle});

    // A completed launch lets the next open through at once.
    Control->CompleteLaunch(777);
    // Starts the second launch, from which the 30 seconds below are counted.
    PerformAction(QStringLiteral("open"), pin, false);
    EXPECT_EQ(Control->Calls().size(), 2);

    // A launch that never answers holds for 30 seconds; its late answer is
    // then dropped, error and all.
    Now += 29.9;
    // After 29.9 seconds the second launch still holds back this open. At 30.1 seconds the next
    // one gets through as the third launch.
    PerformAction(QStringLiteral("open"), pin, false);
    EXPECT_EQ(Control->Calls().size(), 2);
    Now += 0.2;
    PerformAction(QStringLiteral("open"), pin, false);
    EXPECT_EQ(Control->Calls().size(), 3);
    // This answers the second launch, whose place the third has taken. Its error must not be shown
    // as if the third had failed.
    Control->CompleteLaunch(0, QStringLiteral("late"));
    // Gives a wrongly queued message the chance to arrive, as the empty list would otherwise prove
    // little.
    RunPendingCalls();
    EXPECT_TRUE(Messages.isEmpty());
    // The third launch is the current one, so its error is reported, with the reason added after
    // the general sentence.
    Control->CompleteLaunch(0, QStringLiteral("No such program."));
    ASSERT_TRUE(WaitUntil([this] { return !Messages.isEmpty(); }));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("The application could not be opened. No such program.")});
}

TEST_F(ApplicationActionsTest, ARelaunchStartsTheApplicationOnceItHasEndedOrGivesUpAfterTwentySeconds)
{
    const ApplicationEntryRef slow = Running(420, QStringLiteral("Slow"));
    PerformAction(QStringLiteral("relaunch"), slow, false);
    // A relaunch already waits for this application, so the repeat neither asks it to quit again
    // nor adds an entry, and it is no error.
    PerformAction(QStringLiteral("relaunch"), slow, false);
    EXPECT_EQ(LastError(), QString());
    EXPECT_EQ(Control->Calls(), QStringList{QStringLiteral("terminate:420")});
    EXPECT_EQ(State().mRelaunchEntries.size(), 1);

    // The launch depends on the application having left the workspace. Starting it sooner could
    // merely bring the old instance forward.
    Workspace->RemoveApplication(slow->NativeApplication);
    ASSERT_TRUE(WaitUntil([this] { return Control->Calls().size() == 2; }));
    EXPECT_EQ(Control->Calls().last(), QStringLiteral("launch:") + slow->BundlePath);
    EXPECT_TRUE(State().mRelaunchEntries.isEmpty());

    const ApplicationEntryRef stubborn = Running(421, QStringLiteral("Stubborn"));
    PerformAction(QStringLiteral("relaunch"), stubborn, false);
    Advance(19.9);
    EXPECT_TRUE(Messages.isEmpty());
    // Reaches 20 seconds in total, where the wait ends with a message and no launch.
    Advance(0.1);
    ASSERT_TRUE(WaitUntil([this] { return !Messages.isEmpty(); }));
    EXPECT_EQ(Messages,
              QStringList{QStringLiteral("Stubborn has not quit. Relaunch was canceled; the application may be "
                                         "waiting for a document to be saved or closed.")});
    // The application ends after the relaunch was given up. The last call must still be the
    // request to quit, since a launch now would surprise the user.
    Workspace->RemoveApplication(stubborn->NativeApplication);
    RunPendingCalls();
    EXPECT_EQ(Control->Calls().last(), QStringLiteral("terminate:421"));
}

TEST_F(ApplicationActionsTest, HideIsVerifiedUntilItsDeadlineAndNotWhileTheMenuIsOpen)
{
    const ApplicationEntryRef viewer = Running(430, QStringLiteral("Viewer"));
    // The hide request is recorded, but the application stays visible, so the check that follows
    // has something to wait for.
    Control->SetApplyVisibility(false);
    PerformAction(QStringLiteral("hide"), viewer, false);
    EXPECT_EQ(Control->Calls(), QStringList{QStringLiteral("hide:430")});
    EXPECT_EQ(State().mVisibilityEntries.size(), 1);

    // Held back while the menu is open, however long the deadline is past.
    MenuOpen = true;
    Advance(1.9);
    // 6.9 seconds have passed in total, yet no verdict is given while the menu is open.
    Advance(5);
    EXPECT_EQ(State().mVisibilityEntries.size(), 1);
    MenuOpen = false;
    ASSERT_TRUE(WaitUntil([this] { return State().mVisibilityEntries.isEmpty(); }));
    ASSERT_TRUE(WaitUntil([this] { return !Messages.isEmpty(); }));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Viewer is still visible and could not be hidden.")});

    // A late hide within the deadline is no failure and counts as a change.
    Messages.clear();
    PerformAction(QStringLiteral("hide"), viewer, false);
    // Read after the request was made, so a higher value later comes from the hide being noticed
    // and not from the request itself.
    const qint64 revision = State().Revision;
    Advance(0.3);
    viewer->NativeApplication->SetHidden(true);
    ASSERT_TRUE(WaitUntil([this] { return State().mVisibilityEntries.isEmpty(); }));
    EXPECT_GT(State().Revision, revision);
    EXPECT_TRUE(Messages.isEmpty());

    // Already hidden: nothing is sent and nothing waits.
    Control->ClearCalls();
    // The entry and the application now agree that it is hidden, so the action has nothing left to
    // do.
    viewer->IsHidden = true;
    PerformAction(QStringLiteral("hide"), viewer, false);
    EXPECT_TRUE(Control->Calls().isEmpty());
    EXPECT_TRUE(State().mVisibilityEntries.isEmpty());

    // Show drops a pending hide and is sent even when it looks shown.
    viewer->NativeApplication->SetHidden(false);
    PerformAction(QStringLiteral("hide"), viewer, false);
    PerformAction(QStringLiteral("show"), viewer, false);
    EXPECT_EQ(Control->Calls(), (QStringList{QStringLiteral("hide:430"), QStringLiteral("unhide:430")}));
    // One target is left and it is false, meaning shown. The pending hide was replaced, so it can
    // no longer be reported as failed.
    ASSERT_EQ(State().mVisibilityTargets.size(), 1);
    EXPECT_FALSE(State().mVisibilityTargets.first());
}

TEST_F(ApplicationActionsTest, HideAllReportsEightFailuresAndCountsTheRest)
{
    auto failures = [](int count) {
        QStringList list;
        for (int i = 1; i <= count; ++i) {
            list.append(QStringLiteral("Failure %1.").arg(i));
        }
        return list;
    };
    // Up to eight failures each get a line of their own, and further ones share a single closing
    // line. With the heading, 8 failures make 9 lines, while 9 and 10 failures both make 10 lines
    // and differ in the count at the end.
    const struct {
        int count;
        const char* last;
    } cases[] = {{8, "• Failure 8."}, {9, "1 additional issues."}, {10, "2 additional issues."}};
    for (const auto& c : cases) {
        const QStringList lines = ApplicationCatalog::HideAllReport(failures(c.count)).split(QLatin1Char('\n'));
        EXPECT_EQ(lines.first(), QStringLiteral("Hide All could not finish completely."));
        EXPECT_EQ(lines.size(), c.count == 8 ? 9 : 10) << c.count;
        EXPECT_EQ(lines.last(), QString::fromUtf8(c.last)) << c.count;
        // Index 8 is the eighth failure, because the heading takes index 0.
        EXPECT_EQ(lines.at(8), QStringLiteral("• Failure 8."));
    }
}

TEST_F(ApplicationActionsTest, HideAllHidesWhatWasOpenAtTheChoiceAndShowsTheFileManager)
{
    const ApplicationEntryRef mail = Running(440, QStringLiteral("Mail"));
    const ApplicationEntryRef quitter = Running(441, QStringLiteral("Quitter"));
    const ApplicationEntryRef files = Running(442, QStringLiteral("Files"));
    // Hidden at the start, so that Hide All has to show the file manager before activating it.
    files->NativeApplication->SetHidden(true);
    Control->SetDesktopShell(QStringLiteral("org.test.files"));
    auto tool = Run(443, MakeApp(QStringLiteral("Tool.app"), QStringLiteral("org.test.tool")),
                    QStringLiteral("org.test.tool"), QStringLiteral("Tool"));
    // An accessory application is not captured. It appears neither among the two applications nor
    // in the calls below.
    tool->SetPolicy(Platform::ActivationPolicy::Accessory);

    const auto request = ApplicationCatalog::CaptureHideAll();
    EXPECT_EQ(request->Token, QStringLiteral("hideall:1"));
    // The two are Mail and Quitter. The file manager is kept apart as the shell application,
    // because it is to be shown and not hidden.
    EXPECT_EQ(request->Applications.size(), 2);
    ASSERT_TRUE(request->ShellApplication);
    EXPECT_TRUE(request->Failures.isEmpty());

    // Between the choice and the dispatch: one quits, one starts.
    Workspace->RemoveApplication(quitter->NativeApplication);
    // Started after the capture, so it is not part of the request and must stay visible to the
    // end.
    const ApplicationEntryRef late = Running(444, QStringLiteral("Late"));
    ApplicationCatalog::HideAll(request);
    // A request is carried out once. The second call adds nothing to the list of calls below.
    ApplicationCatalog::HideAll(request);
    // The order matters: the others are hidden first, then this program itself, and the file
    // manager is shown and activated last. The application that quit is passed over without a
    // failure.
    EXPECT_EQ(Control->Calls(), (QStringList{QStringLiteral("hide:440"),
                                             QStringLiteral("hide:%1").arg(
                                                 Platform::TheWorkspace().CurrentApplication()->ProcessIdentifier()),
                                             QStringLiteral("unhide:442"), QStringLiteral("activate:442")}));
    EXPECT_TRUE(request->ShellActivationPending);

    // The file manager never becomes active: one report after 2 seconds.
    Advance(1);
    EXPECT_TRUE(Messages.isEmpty());
    // 2.1 seconds after the dispatch the wait for the file manager is over. The request is dropped
    // with its report, so the message comes once.
    Advance(1.1);
    ASSERT_TRUE(WaitUntil([this] { return !Messages.isEmpty(); }));
    EXPECT_EQ(Messages,
              QStringList{QStringLiteral("Hide All could not finish completely.\n• The file manager could not "
                                         "be made active.")});
    EXPECT_TRUE(State().mHideAllRequests.isEmpty());
    EXPECT_FALSE(late->NativeApplication->IsHidden());
}

TEST_F(ApplicationActionsTest, HideAllHidesProgramsWithoutADesktopEntryByProcessAndStart)
{
    using Platform::Sim::SimProcessTable;
    // Enters the program in the workspace and in the process table. With no path or identifier to
    // go by, process and start are what tells it from another.
    const auto put = [this](qint64 pid, const char* name) {
        auto application = Workspace->AddApplication(pid, QString(), QString(), QString::fromLatin1(name));
        Processes->Put(SimProcessTable::Make(static_cast<qint32>(pid), SimProcessTable::kOwnUser, 1000, name,
                                             QByteArray("/usr/bin/") + name));
        return application;
    };
    const auto terminal = put(450, "xterm");
    const auto scratch = put(451, "scratch");

    const auto request = ApplicationCatalog::CaptureHideAll();
    // A missing bundle path is no failure at capture. The program is taken into the request with
    // the path left empty.
    EXPECT_TRUE(request->Failures.isEmpty()) << request->Failures.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(request->Applications.size(), 2);
    EXPECT_TRUE(request->Applications.first()->BundlePath.isEmpty());

    // Before the dispatch the second ends and another program gets its pid.
    Workspace->RemoveApplication(scratch);
    // The same process id with another launch date is another instance. It must not be hidden in
    // place of the one that was captured.
    put(451, "other")->SetLaunchDate(77.0);
    ApplicationCatalog::HideAll(request);
    const qint64 own = Platform::TheWorkspace().CurrentApplication()->ProcessIdentifier();
    EXPECT_EQ(Control->Calls(), (QStringList{QStringLiteral("hide:450"), QStringLiteral("hide:%1").arg(own)}));
    Advance(0.1);
    // The captured program that ended is no failure either: there is nothing left to hide, so no
    // report follows.
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(State().mHideAllRequests.isEmpty());
    EXPECT_TRUE(terminal->IsHidden());

    // Still no row of their own in the menu.
    for (const ApplicationEntryRef& row : ApplicationCatalog::Snapshot(false)) {
        EXPECT_NE(row->ProcessID, 450);
    }
}

} // namespace
