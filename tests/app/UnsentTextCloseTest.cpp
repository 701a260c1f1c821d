// A report window with typed text asks before it closes, whatever closes it,
// with the program's main menu bar in place and keys sent the way the desktop
// sends them; keeping the text is the default answer.
#include "support/AppFixture.h"

#include "bugreporter/BugReporterPane.h"
#include "bugreporter/BugReporterWindows.h"
#include "bugreporter/InteractiveBugReporterWindow.h"
#include "controls/text/TextAreaUndo.h"
#include "controls/text/TextFieldUndo.h"
#include "core/CorePreferences.h"

#include <QPointer>
#include <QTest>
#include <QWindow>

#include <functional>

namespace {

using TestSupport::WaitUntil;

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
        AnswerWith([this](QWidget* window) {
            auto* question = qobject_cast<QMessageBox*>(window);
            if (!question) {
                PressOk(window);
                return;
            }
            mQuestions.append(question->text());
            if (mDiscard) {
                TestSupport::QuestionButton(window, QStringLiteral("Discard"))->click();
            } else {
                mPressed.append(TestSupport::PressReturnOnQuestion(window));
            }
        });
    }

    // Contact Support, shown and in front, with the message typed into it.
    WindowBase* OpenWithMessage(const QString& typed)
    {
        WindowBase* window = BugReporterWindows::ShowInteractive(QString());
        EXPECT_TRUE(WaitUntil([&] { return window->IsActive; }));
        TestSupport::RunPendingCalls();
        TextAreaUndo* message = static_cast<BugReporterWindowBase*>(window)->myBugReporter()->txtReproducing();
        message->setFocus();
        QTest::keyClicks(message, typed);
        return window;
    }

    static bool Closed(const QPointer<WindowBase>& window)
    {
        FlushDeletes();
        return window.isNull() || window->ClosedForSure();
    }

    QStringList mQuestions;
    QStringList mPressed;
    bool mDiscard = false;
};

TEST_F(UnsentTextCloseTest, EveryWayOfClosingAsksAndReturnKeepsTheText)
{
    for (const CloseWay& way : kCloseWays) {
        SCOPED_TRACE(way.Name);
        mQuestions.clear();
        mPressed.clear();
        mDiscard = false;
        const QPointer<WindowBase> window = OpenWithMessage(QStringLiteral("It stops when I click twice."));
        way.Close(window);
        EXPECT_EQ(mQuestions, QStringList{QStringLiteral("Close this window and discard what you typed?")});
        EXPECT_EQ(mPressed, QStringList{QStringLiteral("Keep Typing")});
        ASSERT_FALSE(Closed(window));
        EXPECT_EQ(static_cast<BugReporterWindowBase*>(window.data())->myBugReporter()->txtReproducing()->Text(),
                  QStringLiteral("It stops when I click twice."));

        // The window is in front again for the next key, and Discard, a
        // deliberate answer, lets it go.
        EXPECT_TRUE(WaitUntil([&] { return window->IsActive; }));
        mDiscard = true;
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

} // namespace
