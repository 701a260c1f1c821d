// A report window with typed text asks before it closes, whatever closes it,
// and before a quit the user asked for, with the program's main menu bar in
// place and keys sent the way the desktop sends them; keeping the text is the
// default answer. A quit the user did not ask for asks nothing.
#include "support/AppFixture.h"

#include "bugreporter/BugReporterPane.h"
#include "bugreporter/BugReporterWindows.h"
#include "bugreporter/InteractiveBugReporterWindow.h"
#include "controls/text/TextAreaUndo.h"
#include "controls/text/TextFieldUndo.h"
#include "core/CorePreferences.h"
#include "platform/linux/SelfPipeQuitSignals.h"
#include "statusmenu/StatusMenuProgramCommand.h"

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <tuple>

#include <signal.h>

namespace {

using TestSupport::WaitUntil;

const QString kQuestion = QStringLiteral("Close this window and discard what you typed?");
const QString kTyped = QStringLiteral("It stops when I click twice.");

struct CloseWay {
    const char* Name;
    std::function<void(WindowBase*)> Close;
};

const CloseWay kCloseWays[] = {
    {"Escape", [](WindowBase* window) { QTest::keyClick(window->windowHandle(), Qt::Key_Escape); }},
    {"Ctrl+W", [](WindowBase* window) { QTest::keyClick(window->windowHandle(), Qt::Key_W, Qt::ControlModifier); }},
    // Through the platform window, as the title bar's close button reaches it.
    {"close button", [](WindowBase* window) { window->windowHandle()->close(); }},
};

class UnsentTextCloseTest : public TestSupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        CorePreferences::Load();
        // The system's and the session's quits arrive as they do in the program.
        app()->WatchSystem();
        AnswerWith([this](QWidget* window) {
            auto* question = qobject_cast<QMessageBox*>(window);
            if (!question) {
                PressOk(window);
                return;
            }
            mQuestions.append(question->text());
            const QString answer = mAnswers.isEmpty() ? QStringLiteral("Return") : mAnswers.takeFirst();
            if (answer == QLatin1String("SIGTERM")) {
                // The system ends the program while the question is up.
                mSignals->Raise(Platform::QuitSignal::Terminate);
                if (question->isVisible()) {
                    question->reject();
                }
                return;
            }
            mPressed.append(TestSupport::AnswerQuestion(window, answer));
        });
    }

    // Contact Support, shown and in front, with the message typed into it.
    WindowBase* OpenWithMessage(const QString& typed)
    {
        WindowBase* window = BugReporterWindows::ShowInteractive(QString());
        EXPECT_TRUE(WaitUntil([&] { return window->IsActive; }));
        TestSupport::RunPendingCalls();
        TextAreaUndo* message = Message(window);
        message->setFocus();
        QTest::keyClicks(message, typed);
        return window;
    }

    static TextAreaUndo* Message(WindowBase* window)
    {
        return static_cast<BugReporterWindowBase*>(window)->myBugReporter()->txtReproducing();
    }

    static bool Closed(const QPointer<WindowBase>& window)
    {
        FlushDeletes();
        return window.isNull() || window->ClosedForSure();
    }

    // Answers for the next questions, in turn: a key or a button's caption;
    // Return once they run out.
    QStringList mAnswers;
    QStringList mQuestions;
    QStringList mPressed;
};

TEST_F(UnsentTextCloseTest, EveryWayOfClosingAsksAndReturnKeepsTheText)
{
    for (const CloseWay& way : kCloseWays) {
        SCOPED_TRACE(way.Name);
        mQuestions.clear();
        mPressed.clear();
        const QPointer<WindowBase> window = OpenWithMessage(kTyped);
        way.Close(window);
        EXPECT_EQ(mQuestions, QStringList{kQuestion});
        EXPECT_EQ(mPressed, QStringList{QStringLiteral("Keep Typing")});
        ASSERT_FALSE(Closed(window));
        EXPECT_EQ(Message(window)->Text(), kTyped);

        // The window is in front again for the next key, and Discard, a
        // deliberate answer, lets it go.
        EXPECT_TRUE(WaitUntil([&] { return window->IsActive; }));
        mAnswers = {QStringLiteral("Discard")};
        way.Close(window);
        EXPECT_EQ(mQuestions.size(), 2);
        EXPECT_TRUE(Closed(window));
        CloseWindows();
    }
}

TEST_F(UnsentTextCloseTest, AFormWithOnlyBlanksOrTheNameClosesWithoutAsking)
{
    const QPointer<WindowBase> window = OpenWithMessage(QStringLiteral("   "));
    static_cast<BugReporterWindowBase*>(window.data())->myBugReporter()->txtName()->setText(QStringLiteral("Ann"));
    QTest::keyClick(window->windowHandle(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(Closed(window));
    EXPECT_TRUE(mQuestions.isEmpty());
}

// The quits the user asks for: the tray menu's item, the menu bar's, its key.
struct QuitWay {
    const char* Name;
    std::function<void(WindowBase*)> Quit;
};

void PrintTo(const QuitWay& way, std::ostream* out)
{
    *out << way.Name;
}

class UnsentTextQuitTest : public UnsentTextCloseTest, public ::testing::WithParamInterface<QuitWay> {
protected:
    // What a kept text leaves: the form open and in front with the text, the
    // keyboard in it, and nothing of the quit done.
    void ExpectKept(const QPointer<WindowBase>& window, const QString& text)
    {
        ASSERT_FALSE(Closed(window));
        EXPECT_EQ(Message(window)->Text(), text);
        EXPECT_TRUE(WaitUntil([&] { return window->IsActive; }));
        EXPECT_EQ(QApplication::focusWidget(), Message(window));
        EXPECT_TRUE(mTrace.isEmpty()) << mTrace.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(mExitCodes.isEmpty());
        EXPECT_FALSE(app()->IsClosing());
    }
};

TEST_P(UnsentTextQuitTest, AsksAndReturnOrEscapeKeepTheTextAndTheProgram)
{
    const QPointer<WindowBase> window = OpenWithMessage(kTyped);
    mAnswers = {QStringLiteral("Return"), QStringLiteral("Escape")};
    GetParam().Quit(window);
    EXPECT_EQ(mQuestions, QStringList{kQuestion});
    EXPECT_EQ(mPressed, QStringList{QStringLiteral("Keep Typing")});
    ASSERT_NO_FATAL_FAILURE(ExpectKept(window, kTyped));

    // The keyboard is back in the text: what is typed next goes on its end.
    QTest::keyClick(window->windowHandle(), '!');
    const QString more = kTyped + QLatin1Char('!');
    EXPECT_EQ(Message(window)->Text(), more);

    GetParam().Quit(window);
    EXPECT_EQ(mQuestions.size(), 2);
    EXPECT_EQ(mPressed.last(), QStringLiteral("Keep Typing"));
    ASSERT_NO_FATAL_FAILURE(ExpectKept(window, more));

    // Discard lets the quit go on, in its usual steps.
    mAnswers = {QStringLiteral("Discard")};
    GetParam().Quit(window);
    EXPECT_EQ(mQuestions.size(), 3);
    EXPECT_EQ(mTrace, QStringList{QStringLiteral("PreferencesSave")} + TestSupport::kClosingSteps);
    EXPECT_EQ(mExitCodes, QList<int>{0});
    EXPECT_TRUE(Closed(window));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UnsentTextQuitTest,
    ::testing::Values(
        QuitWay{"tray_menu",
                [](WindowBase*) { App::RunStatusMenuCommand(StatusMenuProgramCommand::QuitUtility, nullptr); }},
        QuitWay{"quit_item", [](WindowBase*) { MainMenuRegistry::Item(QStringLiteral("Quit"))->trigger(); }},
        QuitWay{"ctrl_q",
                [](WindowBase* window) { QTest::keyClick(window->windowHandle(), Qt::Key_Q, Qt::ControlModifier); }}),
    [](const ::testing::TestParamInfo<QuitWay>& info) { return std::string(info.param.Name); });

using UnsentTextQuitOrderTest = UnsentTextCloseTest;

// The front window is asked first; a kept text calls the quit off, and the
// text let go for it is asked about again, as the user may go on typing.
TEST_F(UnsentTextQuitOrderTest, EachWindowIsAskedFrontFirstAndAKeptOneCallsTheQuitOff)
{
    const QPointer<WindowBase> back = OpenWithMessage(QStringLiteral("The back one."));
    const QPointer<WindowBase> front = OpenWithMessage(QStringLiteral("The front one."));
    ASSERT_EQ(WindowBase::WindowsFrontToBack().first(), front.data());

    mAnswers = {QStringLiteral("Discard"), QStringLiteral("Return")};
    app()->Quit(0);
    EXPECT_EQ(mPressed, (QStringList{QStringLiteral("Discard"), QStringLiteral("Keep Typing")}));
    EXPECT_TRUE(mExitCodes.isEmpty());
    EXPECT_FALSE(Closed(front));
    ASSERT_FALSE(Closed(back));
    // The window that kept its text is the one in front, with the keyboard.
    EXPECT_TRUE(WaitUntil([&] { return back->IsActive; }));
    EXPECT_EQ(QApplication::focusWidget(), Message(back));

    mAnswers = {QStringLiteral("Return")};
    QTest::keyClick(front->windowHandle(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(mQuestions.size(), 3) << "closing the window let go for the quit did not ask";
    ASSERT_FALSE(Closed(front));

    mAnswers = {QStringLiteral("Discard"), QStringLiteral("Discard")};
    app()->Quit(0);
    EXPECT_EQ(mQuestions.size(), 5);
    EXPECT_EQ(mExitCodes, QList<int>{0});
    EXPECT_TRUE(Closed(front));
    EXPECT_TRUE(Closed(back));
}

// A running sample makes the quit wait; the question comes before: a kept
// text leaves the sample running, and the quit that follows the wait does
// not ask again.
TEST_F(UnsentTextQuitOrderTest, TheQuestionComesBeforeTheWaitForASample)
{
    const QPointer<WindowBase> window = OpenWithMessage(kTyped);
    ApplicationDiagnosticsTesting::SetBusy(true);
    app()->Quit(0);
    EXPECT_EQ(mQuestions.size(), 1);
    EXPECT_TRUE(mTrace.isEmpty()) << "the sample was not told to stop";

    mAnswers = {QStringLiteral("Discard")};
    app()->Quit(0);
    EXPECT_EQ(mTrace, QStringList{QStringLiteral("DiagnosticsShutdown")});
    ApplicationDiagnosticsTesting::SetBusy(false);
    ASSERT_TRUE(WaitUntil([&] { return !mExitCodes.isEmpty(); }, 2000));
    EXPECT_EQ(mQuestions.size(), 2);
    EXPECT_TRUE(Closed(window));
}

// Quits the user did not ask for go at once, typed text and all.
struct UnaskedQuit {
    const char* Name;
    std::function<void(Platform::Sim::SimQuitSignals*)> Request;
};

class UnsentTextUnaskedQuitTest : public UnsentTextCloseTest, public ::testing::WithParamInterface<UnaskedQuit> {};

TEST_P(UnsentTextUnaskedQuitTest, AsksNothing)
{
    const QPointer<WindowBase> window = OpenWithMessage(kTyped);
    GetParam().Request(mSignals);
    EXPECT_TRUE(mQuestions.isEmpty());
    EXPECT_EQ(mTrace, QStringList{QStringLiteral("PreferencesSave")} + TestSupport::kClosingSteps);
    EXPECT_EQ(mExitCodes, QList<int>{0});
    EXPECT_TRUE(Closed(window));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, UnsentTextUnaskedQuitTest,
    ::testing::Values(UnaskedQuit{"sigterm", [](auto* s) { s->Raise(Platform::QuitSignal::Terminate); }},
                      UnaskedQuit{"sighup", [](auto* s) { s->Raise(Platform::QuitSignal::HangUp); }},
                      UnaskedQuit{"session_end",
                                  [](auto* s) {
                                      s->Raise(Platform::QuitSignal::SessionEnd);
                                      QEvent quit(QEvent::Quit);
                                      QCoreApplication::sendEvent(App::Instance(), &quit);
                                  }}),
    [](const ::testing::TestParamInfo<UnaskedQuit>& info) { return std::string(info.param.Name); });

// The system's quit while the question is up ends the program once; the
// question's own quit then does nothing more.
TEST_F(UnsentTextQuitOrderTest, AQuitThatAsksNobodyDuringTheQuestionEndsTheProgramOnce)
{
    const QPointer<WindowBase> window = OpenWithMessage(kTyped);
    OpenWithMessage(QStringLiteral("Another one."));
    mAnswers = {QStringLiteral("SIGTERM")};
    app()->Quit(0);
    EXPECT_EQ(mQuestions.size(), 1) << "the window behind was not asked";
    EXPECT_EQ(mTrace, QStringList{QStringLiteral("PreferencesSave")} + TestSupport::kClosingSteps);
    EXPECT_EQ(mExitCodes, QList<int>{0});
    EXPECT_TRUE(Closed(window));
}

// The system's quit read from the real signal pipe in the same read as the
// user's, which asks: it must not wait behind the question.
struct SystemSignal {
    const char* Name;
    int Number;
};

void PrintTo(const SystemSignal& signal, std::ostream* out)
{
    *out << signal.Name;
}

class UnsentTextSignalPipeTest : public UnsentTextCloseTest, public ::testing::WithParamInterface<SystemSignal> {
protected:
    // Long enough to tell a quit that waited for an answer from one that did not.
    static constexpr int kStandInMs = 3000;

    void SetUp() override
    {
        UnsentTextCloseTest::SetUp();
        TestSupport::FreshSim<Platform::QuitSignals, Platform::Linux::SelfPipeQuitSignals>();
        app()->WatchSystem();
        // Nobody is at the screen; a stand-in answers after a long while, so
        // that a quit stuck behind the question still ends the test.
        AnswerWith([this](QWidget* window) {
            auto* question = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(question, nullptr);
            mQuestions.append(question->text());
            QTimer::singleShot(kStandInMs, question, [this, question] {
                mStandInAnswered = true;
                question->reject();
            });
        });
    }

    bool mStandInAnswered = false;
};

TEST_P(UnsentTextSignalPipeTest, ASystemQuitBehindTheUsersEndsTheProgramWhileTheQuestionIsUp)
{
    const QPointer<WindowBase> window = OpenWithMessage(kTyped);
    // Both bytes are in the pipe before the loop turns: one read takes them.
    ASSERT_EQ(::raise(SIGINT), 0);
    ASSERT_EQ(::raise(GetParam().Number), 0);
    ASSERT_TRUE(WaitUntil([&] { return !mExitCodes.isEmpty(); }, 3 * kStandInMs));
    EXPECT_EQ(mQuestions, QStringList{kQuestion}) << "the user's quit asks first";
    EXPECT_FALSE(mStandInAnswered) << "the system's quit waited for an answer";
    EXPECT_EQ(mTrace, QStringList{QStringLiteral("PreferencesSave")} + TestSupport::kClosingSteps);
    EXPECT_EQ(mExitCodes, QList<int>{0});
    EXPECT_TRUE(Closed(window));
}

INSTANTIATE_TEST_SUITE_P(Signals, UnsentTextSignalPipeTest,
                         ::testing::Values(SystemSignal{"sigterm", SIGTERM}, SystemSignal{"sighup", SIGHUP}),
                         [](const ::testing::TestParamInfo<SystemSignal>& info) {
                             return std::string(info.param.Name);
                         });

// A quit the user asks for while the window's own close asks about the text:
// that question answers the quit too, and no second copy goes on top.
const QuitWay kQuitsDuringClose[] = {
    {"tray_menu", [](WindowBase*) { App::RunStatusMenuCommand(StatusMenuProgramCommand::QuitUtility, nullptr); }},
    {"quit_item", [](WindowBase*) { MainMenuRegistry::Item(QStringLiteral("Quit"))->trigger(); }},
    {"sigint",
     [](WindowBase*) {
         static_cast<Platform::Sim::SimQuitSignals&>(Platform::QuitRequests()).Raise(Platform::QuitSignal::Interrupt);
     }},
};

class UnsentTextQuitDuringCloseTest : public UnsentTextCloseTest,
                                      public ::testing::WithParamInterface<std::tuple<QuitWay, const char*>> {};

TEST_P(UnsentTextQuitDuringCloseTest, TheCloseQuestionAnswersTheQuit)
{
    const auto& [way, answer] = GetParam();
    const bool discard = QLatin1String(answer) == QLatin1String("Discard");
    const QPointer<WindowBase> window = OpenWithMessage(kTyped);
    AnswerWith([&, way = way, answer = answer](QWidget* shown) {
        mQuestions.append(qobject_cast<QMessageBox*>(shown)->text());
        if (mQuestions.size() == 1) {
            way.Quit(window);
            mPressed.append(TestSupport::AnswerQuestion(shown, QLatin1String(answer)));
        } else {
            mPressed.append(TestSupport::AnswerQuestion(shown, QStringLiteral("Return")));
        }
    });
    QTest::keyClick(window->windowHandle(), Qt::Key_W, Qt::ControlModifier);
    TestSupport::RunPendingCalls();
    EXPECT_EQ(mQuestions, QStringList{kQuestion}) << "a second copy of the question went on top";

    if (discard) {
        ASSERT_TRUE(WaitUntil([&] { return !mExitCodes.isEmpty(); }));
        EXPECT_EQ(mTrace, QStringList{QStringLiteral("PreferencesSave")} + TestSupport::kClosingSteps);
        EXPECT_EQ(mExitCodes, QList<int>{0});
        EXPECT_TRUE(Closed(window));
        return;
    }
    ASSERT_FALSE(Closed(window));
    EXPECT_EQ(Message(window)->Text(), kTyped);
    EXPECT_TRUE(mTrace.isEmpty()) << mTrace.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(mExitCodes.isEmpty());
    // The quit was called off, not left waiting: the next one asks.
    app()->Quit(0);
    EXPECT_EQ(mQuestions.size(), 2);
    EXPECT_TRUE(mExitCodes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, UnsentTextQuitDuringCloseTest,
                         ::testing::Combine(::testing::ValuesIn(kQuitsDuringClose),
                                            ::testing::Values("Return", "Discard")),
                         [](const ::testing::TestParamInfo<std::tuple<QuitWay, const char*>>& info) {
                             const char* answer = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).Name)
                                    + (QLatin1String(answer) == QLatin1String("Return") ? "_keep" : "_discard");
                         });

} // namespace
