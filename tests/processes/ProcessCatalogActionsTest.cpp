/*
 * Queues commands on process rows and checks what comes out: signals sent, clipboard text, an
 * information request or a message window. Processes live in a simulated table and signals go to a
 * recorder, so a test can end, replace or disguise a process between reading its row and acting on
 * it. Most tests read rows, change the table, call Run and then compare the recorded signals and
 * messages. Windows that open meanwhile are answered and noted by the handler set up in SetUp.
 */
#include "ProcessFixture.h"

#include "processes/ProcessCatalogEvents.h"
#include "support/MessageFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>

#include <csignal>

namespace {

// The fixture keeps a record of the questions and messages shown, which grows over the whole test;
// Run does not clear it.
class ProcessCatalogActionsTest : public TestSupport::ProcessFixtureOf<TestSupport::MessageFixture> {
protected:
    void SetUp() override
    {
        ProcessFixtureOf::SetUp();
        // A scan that starts is the action's own: the catalogue's refreshes
        // come only when a test says.
        ProcessCatalogTesting::HoldFirstRefresh();
        // Both holds come before Initialize, so that no refresh of the catalogue's own can raise
        // the generation number that Run watches.
        ProcessCatalogTesting::HoldMonitor();
        ProcessCatalog::Initialize();
        // Question boxes are answered with the button named in mAnswer; anything else must be a
        // message window, whose text is noted before OK is pressed.
        AnswerWith([this](QWidget* window) {
            if (auto* question = qobject_cast<QMessageBox*>(window)) {
                mQuestions.append(question->text());
                QPushButton* button = TestSupport::QuestionButton(window, mAnswer);
                ASSERT_NE(button, nullptr);
                button->click();
            } else {
                auto* message = qobject_cast<MessageWindowBase*>(window);
                ASSERT_NE(message, nullptr);
                // Heading and description are joined without a separator. That is why several
                // tests look at the end of the text or search within it.
                mMessages.append(message->ctnMsgBox()->lblHeader()->text()
                                 + message->ctnMsgBox()->lblDescription()->text());
                PressOk(window);
            }
        });
    }

    std::shared_ptr<ProcessEntry> Row(qint32 pid)
    {
        // The row shows the process as the table has it at this moment. A test that changes the
        // table afterwards holds a stale row, as a window would whose list is out of date.
        return ProcessCatalog::FromRecord(ProcessTableReader().Read(pid, true, false));
    }

    // Queues the action and waits until it has run.
    void Run(const QString& action, const ProcessRows& rows)
    {
        // Taken before the action is queued; read afterwards, it might already include the refresh
        // that marks the action as done.
        const qint64 generation = static_cast<qint64>(ProcessCatalogTesting::Generation());
        ProcessCatalog::QueueActions(action, rows);
        mRan = TestSupport::WaitUntil([&] {
            // Any of the three ends the wait: a question, a message, or a newer generation. Text
            // left from an earlier Run satisfies it at once, so a test that has already seen a
            // message clears the list before running again.
            return !mQuestions.isEmpty() || !mMessages.isEmpty()
                   || static_cast<qint64>(ProcessCatalogTesting::Generation()) > generation;
        });
        // Gives windows that are still on their way a moment to appear, then lets the scan started
        // by the action finish before the test looks at the results.
        TestSupport::Spin(30);
        SettleRefresh();
    }

    QString mAnswer = QStringLiteral("Quit");
    QStringList mQuestions;
    QStringList mMessages;
    bool mRan = false;
};

} // namespace

// The window that queues a command asks its question; the catalogue carries
// out what it is given and asks nothing.
TEST_F(ProcessCatalogActionsTest, QuitAndForceQuitSignalAPlainProcessWithoutAQuestion)
{
    Put(300, "backupd");
    Run(QStringLiteral("quit"), {Row(300)});
    EXPECT_EQ(mSignals->Sent(), (QList<QPair<qint32, int>>{{300, SIGTERM}}));
    Run(QStringLiteral("forcequit"), {Row(300)});
    // The recorder still holds the SIGTERM of the first run, so only the newest entry is compared.
    EXPECT_EQ(mSignals->Sent().last(), (QPair<qint32, int>{300, SIGKILL}));
    EXPECT_TRUE(mQuestions.isEmpty());
    EXPECT_TRUE(mMessages.isEmpty());
}

TEST_F(ProcessCatalogActionsTest, NoSignalReachesAReusedIdProcessZeroOrOne)
{
    Put(300, "backupd");
    Put(1, "init");
    Put(0, "idle");
    const auto row = Row(300);
    // The process ended and its id went to a new one after the list was read.
    mTable->Put(Sim::Make(300, kUser, 1800000000, "backupd", "/usr/bin/backupd"));
    // One request with three unusable rows: the reused id fails on its identity, ids 1 and 0
    // because the action is not offered for them. All three reasons arrive in a single message.
    Run(QStringLiteral("quit"), {row, Row(1), Row(0)});
    EXPECT_TRUE(mQuestions.isEmpty());
    EXPECT_TRUE(mSignals->Sent().isEmpty());
    ASSERT_EQ(mMessages.size(), 1);
    for (const QString& line : {QStringLiteral("backupd: The selected process ended, changed, or can no longer be "
                                               "inspected. Select its current row and try again."),
                                QStringLiteral("init: That action is not available for the selected process."),
                                QStringLiteral("idle: That action is not available for the selected process.")}) {
        EXPECT_TRUE(mMessages.first().contains(line)) << line.toStdString();
    }
}

TEST_F(ProcessCatalogActionsTest, AProcessThatEndsAfterItsChecksReceivesNothing)
{
    Put(300, "backupd");
    // The process passes every check here and the refusal comes from the sending itself, so the
    // message is another one than for a stale row.
    mSignals->SetRefuse(true);
    Run(QStringLiteral("quit"), {Row(300)});
    EXPECT_TRUE(mSignals->Sent().isEmpty());
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages.first().endsWith(
        QStringLiteral("Linux did not accept the process request. The process may have ended or access was denied.")));
}

TEST_F(ProcessCatalogActionsTest, AtMostEightFailuresAreListed)
{
    ProcessRows rows;
    // Ids 100 to 111 make twelve rows. Each process is removed as soon as its row is read, so all
    // twelve fail: eight are listed and the other four become the "4 additional issues."
    for (qint32 pid = 100; pid < 112; ++pid) {
        Put(pid, "gone");
        rows.append(Row(pid));
        mTable->Remove(pid);
    }
    Run(QStringLiteral("copypid"), rows);
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mQuestions.isEmpty());
    EXPECT_EQ(mMessages.first().count(QStringLiteral("gone: The selected process ended or changed.")), 8);
    EXPECT_TRUE(mMessages.first().endsWith(QStringLiteral("4 additional issues.")));
}

TEST_F(ProcessCatalogActionsTest, CopyPidCopiesTheLivingAndReportsTheEnded)
{
    Put(300, "a");
    Put(301, "b");
    Put(302, "c");
    const ProcessRows rows = {Row(300), Row(301), Row(302)};
    mTable->Remove(301);
    Run(QStringLiteral("copypid"), rows);
    // An ended process does not stop the rest: with 301 gone, the ids 300 and 302 are copied in
    // row order, one to a line, and only "b" is reported.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("300\n302"));
    EXPECT_EQ(mMessages, (QStringList{QStringLiteral("b: The selected process ended or changed.")}));
}

TEST_F(ProcessCatalogActionsTest, ApplicationRowsGoToTheApplicationActions)
{
    Put(400, "app");
    RunningApplicationSourceTesting::SetRunningApplications(
        {Application(400, QStringLiteral("org.example.App"), QStringLiteral("App"))});
    ProcessCatalog::Refresh(false);
    ASSERT_TRUE(SettleRefresh());
    // The row comes from a refreshed snapshot, in which process 400 and its application are one
    // row, and not from Row, which reads the process table alone.
    const ProcessRows rows = ProcessCatalog::Snapshot();
    ASSERT_EQ(rows.size(), 1);
    Run(QStringLiteral("quit"), rows);
    EXPECT_TRUE(mSignals->Sent().isEmpty());
    // The application actions refuse an instance they cannot verify.
    EXPECT_EQ(mMessages, (QStringList{QStringLiteral(
                             "App: The application instance could not be verified. Reopen the menu and try again.")}));
}

TEST_F(ProcessCatalogActionsTest, InformationOpensOneRowAndNothingForTwo)
{
    Put(300, "a");
    Put(301, "b");
    QList<qint32> shown;
    // Declared after the list that the handler fills, so it is destroyed first and takes the
    // connection with it; no late event can then reach a list that is gone.
    QObject listener;
    QObject::connect(&ProcessCatalog::Events(), &ProcessCatalogEvents::ApplicationInfoRequested, &listener,
                     [&](const auto& entry) { shown.append(entry->PID); });
    ProcessCatalog::QueueAction(QStringLiteral("information"), Row(300));
    ProcessCatalog::QueueActions(QStringLiteral("information"), {Row(300), Row(301)});
    ProcessCatalog::QueueActions(QStringLiteral("information"), {nullptr});
    // Requests are carried out in order: once a last one for one row is,
    // so are those before it.
    ProcessCatalog::QueueAction(QStringLiteral("information"), Row(301));
    ASSERT_TRUE(TestSupport::WaitUntil([&shown] { return shown.contains(301); }));
    // The request for two rows and the one for a null row leave no trace between the two single
    // ones.
    EXPECT_EQ(shown, (QList<qint32>{300, 301}));
}

// The table still shows the checked process, but the hold reached a new one
// that got its id: no signal, whatever the table said.
TEST_F(ProcessCatalogActionsTest, NoSignalReachesAHeldProcessThatStartedAtAnotherTime)
{
    Put(300, "backupd");
    // The table keeps giving 1700000300 as the start of process 300, while the process that is
    // held for signalling reports 1800000000.
    mSignals->SetStart(300, 1800000000.0);
    Run(QStringLiteral("quit"), {Row(300)});
    EXPECT_TRUE(mSignals->Sent().isEmpty());
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages.first().endsWith(
        QStringLiteral("The process changed immediately before the request. No action was taken.")));
    // Without this the old message would end the wait in the next Run before its action had been
    // carried out.
    mMessages.clear();
    // The start time that Put gives process 300: 1700000000 plus the id. With both times equal
    // again the signal goes out.
    mSignals->SetStart(300, 1700000300.0);
    Run(QStringLiteral("quit"), {Row(300)});
    EXPECT_EQ(mSignals->Sent(), (QList<QPair<qint32, int>>{{300, SIGTERM}}));
}
