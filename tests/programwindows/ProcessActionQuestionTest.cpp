/*
 * Checks that ending a process is confirmed first, and that a signal goes out only after a yes.
 * The fixture answers each message box by itself, records its wording and presses the button named
 * in mAnswer, or Return when mReturn is set. The first test calls the question directly with
 * prepared rows; the others go through the processes window, its row menu and the Info window,
 * then look at the signals sent. Commands are carried out later than they are requested, so the
 * tests let the event loop run before they judge.
 */
#include "processes/ProcessFixture.h"

#include "catalog/ApplicationEntry.h"
#include "programwindows/info/ApplicationInfoWindow.h"
#include "programwindows/processes/ProcessActionQuestion.h"
#include "programwindows/processes/ProcessListModel.h"
#include "programwindows/processes/ProcessTableView.h"
#include "programwindows/processes/ProcessesWindow.h"
#include "support/MessageFixture.h"

#include <QMenu>
#include <QMessageBox>

#include <csignal>

using TestSupport::Spin;
using TestSupport::WaitUntil;

namespace {

// The question before a command that may end processes, asked by the window
// that queues it; the catalogue carries out only a confirmed command.
class ProcessActionQuestionTest : public TestSupport::ProcessFixtureOf<TestSupport::MessageFixture> {
protected:
    void SetUp() override
    {
        ProcessFixtureOf::SetUp();
        CorePreferences::Load();
        // Any window that is not a question box just gets OK and is not recorded, so mQuestions
        // counts confirmations only. Text and informative text are joined with a bar, which lets
        // one string comparison cover both.
        AnswerWith([this](QWidget* window) {
            auto* question = qobject_cast<QMessageBox*>(window);
            if (!question) {
                PressOk(window);
                return;
            }
            mQuestions.append(question->text() + QLatin1Char('|') + question->informativeText());
            if (mReturn) {
                mPressed.append(TestSupport::PressReturnOnQuestion(window));
                return;
            }
            QPushButton* button = TestSupport::QuestionButton(window, mAnswer);
            // The assertion leaves only this callback, not the test that triggered it.
            ASSERT_NE(button, nullptr) << mAnswer.toStdString();
            button->click();
        });
    }

    void TearDown() override
    {
        ProcessCatalogTesting::Reset();
        if (mWindow) {
            mWindow->close();
        }
        // Lets the event loop run after the close, so the window's remaining work is done before
        // the base fixture is torn down.
        Spin(1);
        ProcessFixtureOf::TearDown();
    }

    // A process of the table as a refresh reads it, shown without "all processes".
    std::shared_ptr<ProcessEntry> Row(qint32 pid, const QByteArray& name)
    {
        // The process is put in the table first and then read back through the reader, so the row
        // carries what a refresh would find.
        Put(pid, name);
        auto row = ProcessCatalog::FromRecord(ProcessTableReader().Read(pid, true, false));
        row->IsGUI = true;
        return row;
    }

    static std::shared_ptr<ProcessEntry> ApplicationRow(qint32 pid, const QString& name)
    {
        // Built by hand with an Application attached and no process in the table. That attachment
        // is what sets it apart from Row: a plain Quit of such rows asks nothing.
        auto row = std::make_shared<ProcessEntry>();
        row->PID = pid;
        row->Name = name;
        row->Application = std::make_shared<ApplicationEntry>();
        return row;
    }

    ProcessesWindow* OpenWith(const ProcessRows& rows)
    {
        ProcessCatalogTesting::Publish(rows);
        mWindow = new ProcessesWindow();
        mWindow->show();
        Spin(20);
        // RequestSelectedAction works on the selection, so the first row is selected here; callers
        // must pass at least one row.
        mWindow->lstProcesses()->selectionModel()->select(mWindow->ProcessList()->index(0, 0),
                                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return mWindow;
    }

    // Cancel is the default, so a test has to set another answer before any command can go
    // through.
    QString mAnswer = QStringLiteral("Cancel");
    bool mReturn = false;
    QStringList mQuestions;
    QStringList mPressed;
    QPointer<ProcessesWindow> mWindow;
};

} // namespace

TEST_F(ProcessActionQuestionTest, AsksBeforeEveryForceQuitAndBeforeAQuitThatSignals)
{
    const QString force = QStringLiteral("|Any unsaved work will be lost.");
    const QString polite = QStringLiteral("|Background processes may stop without presenting a Save dialog.");
    auto nameless = Row(302, "x");
    nameless->Name.clear();
    struct Case {
        const char* what;
        ProcessCommand command;
        ProcessRows rows;
        QString question; // empty: none asked
    };
    // A single background process among the rows is enough for Quit to ask: two applications'
    // worth of rows would pass silently, but with backupd in the selection the question names the
    // total, 3. Several rows give a count, one row a name and PID.
    const Case cases[] = {
        {"force quit", ProcessCommand::ForceQuit, {Row(300, "backupd")}, "Force Quit backupd (PID 300)?" + force},
        {"force quit of an application",
         ProcessCommand::ForceQuit,
         {ApplicationRow(400, "Editor")},
         "Force Quit Editor (PID 400)?" + force},
        {"quit of a process", ProcessCommand::Quit, {Row(300, "backupd")}, "Quit backupd (PID 300)?" + polite},
        {"quit of several",
         ProcessCommand::Quit,
         {ApplicationRow(400, "Editor"), Row(300, "backupd"), Row(301, "b")},
         "Quit 3 selected processes?" + polite},
        {"a nameless process", ProcessCommand::Quit, {nameless}, "Quit the selected process (PID 302)?" + polite},
        {"quit of applications only", ProcessCommand::Quit, {ApplicationRow(400, "Editor")}, QString()},
        {"a command that ends nothing", ProcessCommand::CopyPID, {Row(300, "backupd")}, QString()},
        {"no rows", ProcessCommand::ForceQuit, {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mQuestions.clear();
        const bool confirmed = ProcessActionQuestion::Confirmed(c.command, c.rows);
        EXPECT_EQ(mQuestions, c.question.isEmpty() ? QStringList() : QStringList{c.question});
        // With Cancel pressed, the result is true only where no question was asked; an empty
        // selection or CopyPID therefore counts as confirmed.
        EXPECT_EQ(confirmed, c.question.isEmpty()) << "Cancel was pressed";
    }
    mAnswer = QStringLiteral("Force Quit");
    EXPECT_TRUE(ProcessActionQuestion::Confirmed(ProcessCommand::ForceQuit, {Row(300, "backupd")}));
}

// Return is the safe answer: it ends nothing.
TEST_F(ProcessActionQuestionTest, ReturnOnTheQuestionsOfTheWindowCancelsAndSignalsNothing)
{
    OpenWith({Row(300, "backupd")});
    mReturn = true;
    for (const char* command : {"forcequit", "quit"}) {
        SCOPED_TRACE(command);
        mQuestions.clear();
        mPressed.clear();
        mWindow->RequestSelectedAction(QString::fromLatin1(command));
        // Gives a wrongly queued command time to send its signal; checking at once would pass even
        // if one were on its way.
        Spin(50);
        ASSERT_EQ(mQuestions.size(), 1);
        EXPECT_EQ(mPressed, QStringList{QStringLiteral("Cancel")});
        EXPECT_TRUE(mSignals->Sent().isEmpty());
    }
}

TEST_F(ProcessActionQuestionTest, TheWindowQueuesOnlyWhatTheUserConfirmed)
{
    OpenWith({Row(300, "backupd")});
    mWindow->RequestSelectedAction(QStringLiteral("forcequit"));
    Spin(50);
    EXPECT_EQ(mQuestions.size(), 1);
    EXPECT_TRUE(mSignals->Sent().isEmpty()) << "cancelled";

    mAnswer = QStringLiteral("Quit");
    mWindow->RequestSelectedAction(QStringLiteral("quit"));
    ASSERT_TRUE(WaitUntil([this] { return !mSignals->Sent().isEmpty(); }));
    EXPECT_EQ(mSignals->Sent(), (QList<QPair<qint32, int>>{{300, SIGTERM}}));

    // The row menu asks the same question.
    mAnswer = QStringLiteral("Force Quit");
    QMenu menu;
    ASSERT_TRUE(mWindow->BuildContextMenu(&menu));
    QAction* forceQuit = nullptr;
    for (QAction* item : menu.actions()) {
        // The menu item is found by the command in its data rather than by its caption.
        if (item->data().toString() == QLatin1String("forcequit")) {
            forceQuit = item;
        }
    }
    ASSERT_NE(forceQuit, nullptr);
    mQuestions.clear();
    EXPECT_TRUE(mWindow->lstProcesses_ContextualMenuItemSelected(forceQuit));
    EXPECT_EQ(mQuestions, QStringList{"Force Quit backupd (PID 300)?|Any unsaved work will be lost."});
    // The list still holds the SIGTERM from the Quit above, so the confirmed Force Quit makes it
    // two, with SIGKILL last.
    ASSERT_TRUE(WaitUntil([this] { return mSignals->Sent().size() == 2; }));
    EXPECT_EQ(mSignals->Sent().last(), (QPair<qint32, int>{300, SIGKILL}));
}

// The Info window of a process queues its Quit and Force Quit the same way.
TEST_F(ProcessActionQuestionTest, TheInfoWindowOfAProcessAsksBeforeItsCommands)
{
    auto* window = new ApplicationInfoWindow();
    window->Show(QString(), true);
    window->ConfigureProcess(Row(300, "backupd"));
    window->RequestAction(QStringLiteral("forcequit"));
    Spin(50);
    EXPECT_EQ(mQuestions, QStringList{"Force Quit backupd (PID 300)?|Any unsaved work will be lost."});
    EXPECT_TRUE(mSignals->Sent().isEmpty()) << "cancelled";

    mAnswer = QStringLiteral("Force Quit");
    // The same request is repeated after the cancelled one, so a refusal must not block the next
    // attempt, and exactly one SIGKILL shows the first was dropped.
    window->RequestAction(QStringLiteral("forcequit"));
    ASSERT_TRUE(WaitUntil([this] { return !mSignals->Sent().isEmpty(); }));
    EXPECT_EQ(mSignals->Sent(), (QList<QPair<qint32, int>>{{300, SIGKILL}}));
    window->close();
}
