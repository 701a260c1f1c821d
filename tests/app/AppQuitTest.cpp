#include "support/AppFixture.h"

#include "app/ProgramEntry.h"
#include "app/WelcomeWindow.h"
#include "controls/text/TextFieldUndo.h"
#include "foundation/LetGoWorkers.h"
#include "foundation/LetGoWorkersTesting.h"
#include "platform/sim/SimDisplayLoss.h"
#include "programwindows/preferences/PreferencesPanes.h"
#include "programwindows/preferences/PreferencesWindow.h"
#include "windows/MainMenuItems.h"

#include <QTemporaryDir>

#include <stdexcept>

using TestSupport::Spin;
using TestSupport::WaitUntil;

namespace {

const QString kRetry = QStringLiteral("CompleteDiagnosticShutdown");
const QString kGraceLine = QStringLiteral("Vantrel is exiting after the sampling-tool cancellation grace period.");

class AppQuitTest : public TestSupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Every check of a held quit asks whether the sample still runs.
        AppModules& modules = AppModules::Current();
        auto busy = modules.DiagnosticsIsBusy;
        modules.DiagnosticsIsBusy = [this, busy] {
            ++mBusyChecks;
            return busy();
        };
    }

    void StartUp()
    {
        app()->Event_Opening();
        ASSERT_TRUE(Startup::ApplicationStartupHandled());
        // Start-up shows the Welcome window 1 ms later: shown here, it is up
        // before the test's steps, as before anything the user does. Left to
        // its timer it came up at any later step, or once the fixture had
        // closed the windows, and stayed open into the next test.
        ASSERT_EQ(AppTesting::PendingCallDelay(QStringLiteral("ShowWelcomeAtStartup")), 1);
        AppTesting::RunPendingCalls();
        ASSERT_EQ(Open<WelcomeWindow>().size(), 1);
        mTrace.clear();
    }

    // Lets the pending retry run and returns the delay of the next one.
    int RunRetry()
    {
        const int before = mBusyChecks;
        EXPECT_TRUE(WaitUntil([&] { return mBusyChecks > before; }, 2000));
        return AppTesting::PendingCallDelay(kRetry);
    }

    int mBusyChecks = 0;
};

TEST_F(AppQuitTest, AQuitSavesThenShutsTheModulesDownInOrder)
{
    StartUp();
    app()->Quit(0);

    EXPECT_EQ(mTrace, QStringList{QStringLiteral("PreferencesSave")} + TestSupport::kClosingSteps);
    EXPECT_EQ(mExitCodes, QList<int>{0});
    EXPECT_TRUE(app()->IsClosing());
    EXPECT_TRUE(IsStored(QStringLiteral("LastVersion")));
    EXPECT_EQ(Stored(QStringLiteral("LastVersion")).Text(), QStringLiteral("1.0"));
    EXPECT_TRUE(mTray->Items().isEmpty());
    EXPECT_FALSE(mInstance->IsHeld()) << "the single-instance claim is given up";
    EXPECT_TRUE(WindowBase::ApplicationQuitting());

    // Another request while closing changes nothing.
    mTrace.clear();
    app()->Quit(0);
    EXPECT_TRUE(mTrace.isEmpty());
}

TEST_F(AppQuitTest, TheQuitItemOfTheMenuTakesTheSameWay)
{
    StartUp();
    MainMenuRegistry::Item(QStringLiteral("Quit"))->trigger();
    EXPECT_EQ(mTrace, QStringList{QStringLiteral("PreferencesSave")} + TestSupport::kClosingSteps);
}

TEST_F(AppQuitTest, AShutdownWhoseModulesNeverStartedIsSafe)
{
    // Nothing was initialised: every shut-down must cope.
    app()->Quit(0);
    EXPECT_EQ(mTrace, QStringList{QStringLiteral("PreferencesSave")} + TestSupport::kClosingSteps);
    EXPECT_EQ(mExitCodes, QList<int>{0});
}

TEST_F(AppQuitTest, ASampleHoldsTheQuitAndTheProgramLeavesOnceItStops)
{
    StartUp();
    ApplicationDiagnosticsTesting::SetBusy(true);

    app()->Quit(0);
    EXPECT_EQ(mTrace, QStringList{QStringLiteral("DiagnosticsShutdown")}) << "the sample is asked to stop, no save";
    EXPECT_TRUE(mExitCodes.isEmpty());
    EXPECT_EQ(AppTesting::PendingCallDelay(kRetry), 50);

    EXPECT_EQ(RunRetry(), 100);
    EXPECT_EQ(RunRetry(), 100);
    EXPECT_TRUE(mExitCodes.isEmpty());

    ApplicationDiagnosticsTesting::SetBusy(false);
    EXPECT_EQ(RunRetry(), -1);
    EXPECT_EQ(mExitCodes, QList<int>{0});
    EXPECT_EQ(TraceFrom(QStringLiteral("PreferencesSave")),
              QStringList{QStringLiteral("PreferencesSave")} + TestSupport::kClosingSteps);
    EXPECT_EQ(LogCount(kGraceLine), 0);
}

TEST_F(AppQuitTest, ASampleThatNeverStopsIsLeftAfterTenSecondsOfTheFirstRequest)
{
    StartUp();
    ApplicationDiagnosticsTesting::SetBusy(true);
    mNow = 100.0;
    app()->Quit(0);
    EXPECT_EQ(RunRetry(), 100);

    // A second request during the grace keeps the first deadline, restarts
    // the checks at 50 ms and asks the sample to stop again.
    mNow = 105.0;
    app()->Quit(0);
    EXPECT_EQ(AppTesting::PendingCallDelay(kRetry), 50);
    EXPECT_EQ(ApplicationDiagnosticsTesting::ShutdownCount(), 2);

    mNow = 109.999;
    EXPECT_EQ(RunRetry(), 100);
    EXPECT_TRUE(mExitCodes.isEmpty());

    // The deadline itself counts as reached.
    mNow = 110.0;
    EXPECT_EQ(RunRetry(), -1);
    EXPECT_EQ(mExitCodes, QList<int>{0});
    EXPECT_EQ(LogCount(kGraceLine), 1);
    EXPECT_TRUE(IsStored(QStringLiteral("LastVersion"))) << "the grace quit saves as any quit";
}

TEST_F(AppQuitTest, AfterTheGraceNoQuitIsHeldAgain)
{
    ApplicationDiagnosticsTesting::SetBusy(true);
    app()->Quit(0);
    mNow = 10.0;
    ASSERT_EQ(RunRetry(), -1);
    ASSERT_EQ(mExitCodes.size(), 1);
    EXPECT_EQ(LogCount(kGraceLine), 1);
}

// Which quit sources wait for a running sample, and ask.
struct QuitSource {
    const char* Name;
    std::function<void(App*, Platform::Sim::SimQuitSignals*)> Request;
    bool Held;
};

const QuitSource kQuitSources[] = {
    {"menu_quit", [](App* app, auto*) { app->Quit(0); }, true},
    {"sigint", [](App*, auto* s) { s->Raise(Platform::QuitSignal::Interrupt); }, true},
    {"sigterm", [](App*, auto* s) { s->Raise(Platform::QuitSignal::Terminate); }, false},
    {"sighup", [](App*, auto* s) { s->Raise(Platform::QuitSignal::HangUp); }, false},
    {"session_end",
     [](App* app, auto* s) {
         // The session manager announces the end, then asks the program to
         // quit.
         s->Raise(Platform::QuitSignal::SessionEnd);
         QEvent quit(QEvent::Quit);
         QCoreApplication::sendEvent(app, &quit);
     },
     false},
};

std::string QuitSourceName(const ::testing::TestParamInfo<QuitSource>& info)
{
    return info.param.Name;
}

class AppQuitSourceTest : public AppQuitTest, public ::testing::WithParamInterface<QuitSource> {};

TEST_P(AppQuitSourceTest, OnlyTheUsersQuitWaitsForASample)
{
    StartUp();
    ApplicationDiagnosticsTesting::SetBusy(true);
    GetParam().Request(app(), mSignals);
    if (GetParam().Held) {
        EXPECT_TRUE(mExitCodes.isEmpty());
        EXPECT_EQ(AppTesting::PendingCallDelay(kRetry), 50);
    } else {
        EXPECT_EQ(mTrace, QStringList{QStringLiteral("PreferencesSave")} + TestSupport::kClosingSteps);
        EXPECT_EQ(mExitCodes, QList<int>{0});
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, AppQuitSourceTest, ::testing::ValuesIn(kQuitSources), QuitSourceName);

// A save that fails at quit: the user's quit asks, in the program's words;
// one nobody asked for logs it and goes.
class AppQuitFailedSaveTest : public AppQuitTest {
protected:
    void SetUp() override
    {
        AppQuitTest::SetUp();
        AnswerWith([this](QWidget* window) {
            auto* question = qobject_cast<QMessageBox*>(window);
            if (!question) {
                ADD_FAILURE() << "only the question is shown";
                PressOk(window);
                return;
            }
            mQuestions.append(question->text() + QLatin1Char('|') + question->informativeText());
            const QString answer = mAnswers.isEmpty() ? QStringLiteral("Return") : mAnswers.takeFirst();
            if (answer == QLatin1String("Try Again") && mAnswers.isEmpty()) {
                mPrefs->Domain().SetSynchronizeFails(false); // room again before the last try
            }
            mPressed.append(TestSupport::AnswerQuestion(window, answer));
        });
        StartUp();
        mPrefs->Domain().SetSynchronizeFails(true);
    }

    QStringList mAnswers;
    QStringList mQuestions;
    QStringList mPressed;
};

const QString kFailedSaveQuestion = QStringLiteral(
    "Quit Vantrel without saving your settings?|Vantrel could not save your settings. If you quit now, the "
    "changes you made since they were last saved are lost.");
const QString kQuitWithoutSavingLine = QStringLiteral(
    "Vantrel is quitting without its latest settings, which could not be saved.");

TEST_F(AppQuitFailedSaveTest, ReturnAndEscapeKeepTheProgramRunningAndTryAgainQuitsOnceItSaves)
{
    mAnswers = {QStringLiteral("Return"), QStringLiteral("Escape")};
    app()->Quit(0);
    app()->Quit(0);
    EXPECT_EQ(mQuestions, (QStringList{kFailedSaveQuestion, kFailedSaveQuestion}));
    EXPECT_EQ(mPressed, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Cancel")}));
    EXPECT_EQ(mTrace, (QStringList{QStringLiteral("PreferencesSave"), QStringLiteral("PreferencesSave")}))
        << "no closing step";
    EXPECT_TRUE(mExitCodes.isEmpty());
    EXPECT_FALSE(app()->IsClosing());

    // A failed try asks again; the one that saves goes on to quit.
    mTrace.clear();
    mAnswers = {QStringLiteral("Try Again"), QStringLiteral("Try Again")};
    app()->Quit(0);
    EXPECT_EQ(mQuestions.size(), 4);
    EXPECT_EQ(mTrace, (QStringList{QStringLiteral("PreferencesSave"), QStringLiteral("PreferencesSave"),
                                   QStringLiteral("PreferencesSave")}
                       + TestSupport::kClosingSteps));
    EXPECT_EQ(mExitCodes, QList<int>{0});
    EXPECT_EQ(LogCount(kQuitWithoutSavingLine), 0);
}

// What the windows keep as they close (a typed icon text that waits on its
// timer, the pane and the place) goes into the save the quit asks about: when
// the disk is full again for the last save, nothing is lost that way.
TEST_F(AppQuitFailedSaveTest, WhatTheWindowsKeepAsTheyCloseIsInTheSaveTheQuitAsksAbout)
{
    app()->EditPreferences_Action();
    ASSERT_EQ(Open<PreferencesWindow>().size(), 1);
    PreferencesWindow* window = Open<PreferencesWindow>().first();
    window->ChangeTitle(PreferencesPanes::kAppearance, false);
    window->txtIconText()->setText(QStringLiteral("Hi"));
    window->IconTextChanged();

    QMap<QString, Platform::PlistValue> onDisk;
    AppModules& modules = AppModules::Current();
    modules.PreferencesSave = [this, &onDisk, save = modules.PreferencesSave] {
        const QString failure = save();
        if (failure.isEmpty()) {
            onDisk = mPrefs->Domain().Contents(ProductIdentity::BundleIdentifier());
            mPrefs->Domain().SetSynchronizeFails(true);
        }
        return failure;
    };
    mAnswers = {QStringLiteral("Try Again")};
    app()->Quit(0);
    ASSERT_EQ(mExitCodes, QList<int>{0});
    EXPECT_EQ(mQuestions.size(), 1);
    EXPECT_TRUE(Open<PreferencesWindow>().isEmpty());
    EXPECT_EQ(TrayIconController::SelectedText(), QStringLiteral("Hi"));
    const QMap<QString, Platform::PlistValue> kept = mPrefs->Domain().Contents(ProductIdentity::BundleIdentifier());
    QStringList onlyInTheLastSave;
    for (const QString& key : kept.keys() + onDisk.keys()) {
        if (!(kept.value(key) == onDisk.value(key)) && !onlyInTheLastSave.contains(key)) {
            onlyInTheLastSave << key;
        }
    }
    EXPECT_TRUE(onlyInTheLastSave.isEmpty()) << onlyInTheLastSave.join(QLatin1Char(' ')).toStdString();
}

class AppQuitFailedSaveSourceTest : public AppQuitFailedSaveTest, public ::testing::WithParamInterface<QuitSource> {};

TEST_P(AppQuitFailedSaveSourceTest, OnlyTheUsersQuitAsksAndEitherWayTheQuitThatGoesOnIsLogged)
{
    mAnswers = {QStringLiteral("Quit Without Saving")};
    GetParam().Request(app(), mSignals);
    EXPECT_EQ(mQuestions.size(), GetParam().Held ? 1 : 0);
    EXPECT_EQ(mTrace, QStringList{QStringLiteral("PreferencesSave")} + TestSupport::kClosingSteps);
    EXPECT_EQ(mExitCodes, QList<int>{0});
    EXPECT_EQ(LogCount(kQuitWithoutSavingLine), 1);
}

INSTANTIATE_TEST_SUITE_P(Sources, AppQuitFailedSaveSourceTest, ::testing::ValuesIn(kQuitSources), QuitSourceName);

TEST_F(AppQuitTest, AnUnhandledExceptionStopsTheChildToolsAndExitsWithCodeOne)
{
    // The crash report file goes into a data folder of the test's own.
    QTemporaryDir data;
    TestSupport::ScopedEnv dataHome("XDG_DATA_HOME", QFile::encodeName(data.path()));
    StartUp();
    QTimer::singleShot(0, app(), [] { throw std::runtime_error("boom"); });
    ASSERT_TRUE(WaitUntil([&] { return !mCrash->Steps().isEmpty(); }));

    EXPECT_EQ(mCrash->Steps(), (QList<int>{-1, 1})) << "children stopped first, then exit code 1";
    EXPECT_EQ(mTrace, QStringList{QStringLiteral("HandleCrash")}) << "no quit step runs";
    EXPECT_TRUE(mExitCodes.isEmpty());
    EXPECT_FALSE(IsStored(QStringLiteral("LastVersion")));
    EXPECT_EQ(LogCount(QStringLiteral("Exception Type: std::runtime_error")), 1);
    EXPECT_EQ(LogCount(QStringLiteral("Message: boom")), 1);
}

TEST_F(AppQuitTest, ARunThatLetAWorkerGoEndsAfterTheQuitStepsWithoutTearDown)
{
    LetGoWorkers::Testing::Reset();
    StartUp();
    app()->Quit(0);
    EXPECT_EQ(ProgramEntry::FinishRun(0), 0);
    EXPECT_TRUE(mCrash->Steps().isEmpty()) << "nothing let go: the run ends normally";
}

TEST_F(AppQuitTest, AWorkerStillRunningAfterItsWaitEndsTheProcessOnceEverythingIsSaved)
{
    LetGoWorkers::Testing::Reset();
    AppModules& modules = AppModules::Current();
    auto shutdown = modules.FolderMenuShutdown;
    modules.FolderMenuShutdown = [shutdown] {
        shutdown();
        LetGoWorkers::Note(); // a listing of a hung mount did not stop in time
    };
    StartUp();
    app()->Quit(0);
    ASSERT_EQ(mTrace, QStringList{QStringLiteral("PreferencesSave")} + TestSupport::kClosingSteps);
    ProgramEntry::FinishRun(0);
    EXPECT_EQ(mCrash->Steps(), QList<int>{0}) << "ended at once with the quit's own code, children left alone";
    LetGoWorkers::Testing::Reset();
}

// A quit taken while a start-up message is up (the message's own loop
// runs before the main loop): the closing steps run once, the message's loop
// ends, and so does the main loop at its first turn.
TEST_F(AppQuitTest, AQuitDuringAStartupMessageEndsTheMainLoopAtItsFirstTurn)
{
    AppModules::Current().StandardInitialize = [this] {
        app()->QuitWithoutSaving = true; // as a launch check does before its message
        EXPECT_TRUE(mSignals->Raise(Platform::QuitSignal::Terminate));
        return false;
    };
    app()->Event_Opening();
    EXPECT_EQ(mExitCodes, QList<int>{0}) << "the message's loop";

    TestSupport::RunPendingCalls();
    EXPECT_EQ(mExitCodes, (QList<int>{0, 0})) << "and the main loop, with the same code";
    EXPECT_EQ(mTrace.count(QStringLiteral("GlobalPerformAlmostQuit")), 1);
    EXPECT_FALSE(mTrace.contains(QStringLiteral("PreferencesSave")));
}

TEST_F(AppQuitTest, AQuitDuringAMessageOfALaterStepEndsStartUpThere)
{
    AppModules::Current().StartupFinalize = [this] { EXPECT_TRUE(mSignals->Raise(Platform::QuitSignal::Interrupt)); };
    app()->Event_Opening();
    EXPECT_FALSE(mTrace.contains(QStringLiteral("MenuShortcutInitialize")));
    EXPECT_EQ(TraceFrom(QStringLiteral("PreferencesSave")),
              QStringList{QStringLiteral("PreferencesSave")} + TestSupport::kClosingSteps);

    TestSupport::RunPendingCalls();
    EXPECT_EQ(mExitCodes, (QList<int>{0, 0}));
    EXPECT_EQ(AppTesting::PendingCallDelay(QStringLiteral("ShowWelcomeAtStartup")), -1);
}

// The toolkit exits with code 1 right after the loss is reported: the text
// typed as the icon, which waits on its timer, and what a quit saves are
// written first, and no window is closed.
TEST_F(AppQuitTest, ALostDisplayWritesWhatWaitsToBeSavedFirst)
{
    auto& display = TestSupport::FreshSim<Platform::DisplayLoss, Platform::Sim::SimDisplayLoss>();
    StartUp();
    app()->EditPreferences_Action();
    const QList<PreferencesWindow*> windows = Open<PreferencesWindow>();
    ASSERT_EQ(windows.size(), 1);
    PreferencesWindow* window = windows.first();
    window->ChangeTitle(PreferencesPanes::kAppearance, false);
    window->txtIconText()->setText(QStringLiteral("Hi"));
    window->IconTextChanged();
    ASSERT_EQ(TrayIconController::SelectedKind(), QStringLiteral("default"));

    ASSERT_TRUE(display.Lose());
    EXPECT_EQ(TrayIconController::SelectedText(), QStringLiteral("Hi"));
    EXPECT_TRUE(IsStored(QStringLiteral("LastVersion")));
    EXPECT_EQ(mTrace, QStringList{QStringLiteral("PreferencesSave")}) << "no closing step";
    EXPECT_EQ(Open<PreferencesWindow>().size(), 1);
}

TEST_F(AppQuitTest, ALostDisplayAfterAFailedStartSavesNothing)
{
    auto& display = TestSupport::FreshSim<Platform::DisplayLoss, Platform::Sim::SimDisplayLoss>();
    // The preferences are loaded, then a launch check fails.
    AppModules& modules = AppModules::Current();
    modules.StandardInitialize = [standard = modules.StandardInitialize] {
        EXPECT_TRUE(standard());
        App::Instance()->QuitWithoutSaving = true;
        return false;
    };
    app()->Event_Opening();
    ASSERT_TRUE(display.Lose());
    EXPECT_FALSE(mTrace.contains(QStringLiteral("PreferencesSave")));
    EXPECT_FALSE(IsStored(QStringLiteral("LastVersion")));
}

} // namespace
