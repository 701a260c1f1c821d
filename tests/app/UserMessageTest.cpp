// The message service the application installs for the layers below the
// windows.
#include "support/MessageFixture.h"

#include "core/DebugLog.h"
#include "core/DebugLogTesting.h"
#include "core/UserMessage.h"

#include <QThread>

namespace {

class UserMessageTest : public TestSupport::MessageFixture {
protected:
    void SetUp() override
    {
        MessageFixture::SetUp();
        DebugLogTesting::Reset();
        // The application's own service: its message window.
        AnswerWith([this](QWidget* window) {
            auto* message = qobject_cast<MessageWindowBase*>(window);
            ASSERT_NE(message, nullptr);
            mTexts << message->ctnMsgBox()->lblHeader()->text();
            // Once false this stays false, so a single window shown off the main thread is enough
            // to fail the check.
            mOnMainThread = mOnMainThread && QThread::currentThread() == qApp->thread();
            message->ctnMsgBox()->btnDismiss()->click();
        });
    }
    void TearDown() override
    {
        DebugLogTesting::Reset();
        MessageFixture::TearDown();
    }

    QStringList mTexts;
    bool mOnMainThread = true;
};

TEST_F(UserMessageTest, AMessageFromTheMainThreadIsShownBeforeShowReturns)
{
    // No wait follows: the answer must already be recorded when Show returns.
    UserMessage::Show(QStringLiteral("The file could not be read."));

    EXPECT_EQ(mTexts, QStringList{QStringLiteral("The file could not be read.")});
}

TEST_F(UserMessageTest, AMessageFromAWorkerThreadIsLoggedAndThenShownOnTheMainThread)
{
    QThread* worker = QThread::create([] { UserMessage::Show(QStringLiteral("The folder is gone.")); });
    worker->start();
    // The main thread blocks here without turning its event loop. The worker can end only if Show
    // returns without waiting for the window to be dismissed; otherwise this fails after 60
    // seconds.
    ASSERT_TRUE(worker->wait(QDeadlineTimer(60000)));
    delete worker;

    // The log line must be there as soon as the worker has ended, while the window may come up
    // later, once the main thread's loop turns.
    EXPECT_TRUE(
        DebugLogging::LogLines().contains(QStringLiteral("Message from a background task: The folder is gone.")));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !mTexts.isEmpty(); }, 30000));
    EXPECT_EQ(mTexts, QStringList{QStringLiteral("The folder is gone.")});
    EXPECT_TRUE(mOnMainThread);
}

} // namespace
