/*
 * Drives sample activity windows from end to end against simulated processes, sampling tool runs
 * and file dialogs, and checks what a user would see: the page shown, its text, the title and the
 * toolbar state. Nothing advances by itself in the sampling tests: a test queues a run or dialog
 * answer first, triggers the request, runs the deferred calls, and then ticks the engine and the
 * window's timer action by hand. Import tests poll until the window's import job ID returns to
 * zero. The last two tests need no run and look at the window's log lines and geometry instead.
 */
#include "core/DebugLog.h"
#include "sampling/SamplingFixture.h"
#include "support/AccessibleText.h"
#include "support/WindowFixture.h"

#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/ProgressWheel.h"
#include "controls/text/TextAreaUndo.h"
#include "controls/toolbar/Toolbar.h"
#include "controls/toolbar/ToolbarController.h"
#include "controls/toolbar/ToolbarItem.h"
#include "platform/sim/SimFileDialogs.h"
#include "programwindows/sampling/SampleActivityWindow.h"
#include "sampling/SampleReportImportController.h"
#include "sampling/SampleReportImportControllerTesting.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace {

namespace AD = ApplicationDiagnostics;

class SampleWindowTest : public TestSupport::SamplingFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last, so the import controller reset and
        // the fresh dialogs sit inside its lifetime. The controller's state is reached through
        // static calls and would otherwise carry over from one test to the next.
        SamplingFixture::SetUp();
        SampleReportImportControllerTesting::Reset();
        mDialogs = &TestSupport::FreshSim<Platform::FileDialogs, Platform::Sim::SimFileDialogs>();
    }

    void TearDown() override
    {
        // The list holds weak pointers, so a window destroyed during the test reads as null here
        // and is skipped.
        for (const QPointer<SampleActivityWindow>& window : std::as_const(mWindows)) {
            if (window) {
                window->close();
            }
        }
        // The closed windows get event loop time before the shared state they may still use is
        // reset.
        TestSupport::Spin(5);
        SampleReportImportControllerTesting::Reset();
        SamplingFixture::TearDown();
    }

    // Tests get a plain pointer and must not delete it; the fixture tracks the window and closes
    // it in TearDown.
    SampleActivityWindow* NewWindow()
    {
        auto* window = new SampleActivityWindow();
        mWindows.append(window);
        return window;
    }

    // A missing item also gives false, so only a true result proves that the identifier exists in
    // the toolbar.
    static bool Enabled(SampleActivityWindow* window, const char* identifier)
    {
        ToolbarItem* item = window->xToolbar()->GetToolbarItem(QLatin1String(identifier));
        return item && item->isEnabled();
    }

    // The page shown and the text it shows.
    static QString Shown(SampleActivityWindow* window)
    {
        // The prefix names the page, so one string comparison checks both page and text. Any index
        // other than the three named ones is reported as running.
        switch (window->panState()->currentIndex()) {
        case SampleActivityWindow::kPageIdle:
            return QStringLiteral("idle: ") + window->lblIdleState()->text();
        case SampleActivityWindow::kPageReport:
            return QStringLiteral("report: ") + window->txtReport()->Text();
        case SampleActivityWindow::kPageError:
            return QStringLiteral("error: ") + window->lblErrorState()->text();
        default:
            return QStringLiteral("running: ") + window->lblRunningState()->text();
        }
    }

    // A window opened on the target process with its run started.
    SampleActivityWindow* SampleTarget(const std::shared_ptr<Run>& run)
    {
        // The run has to be queued before the window opens, because the deferred calls run at the
        // end of this helper already launch the tool.
        mTools->QueueRun(run);
        PutTool();
        SampleActivityWindow* window = NewWindow();
        window->ConfigureProcess(Row(kTarget));
        window->Show(QString(), true);
        DeferredCallsTesting::RunPending();
        return window;
    }

    Platform::Sim::SimFileDialogs* mDialogs = nullptr;
    QList<QPointer<SampleActivityWindow>> mWindows;
};

TEST_F(SampleWindowTest, ASampledProcessShowsRunningThenItsReport)
{
    auto run = std::make_shared<Run>();
    SampleActivityWindow* window = SampleTarget(run);
    ASSERT_TRUE(AD::IsBusy());
    EXPECT_EQ(window->OwnedJobID(), AD::CurrentJobID());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sample of busyapp"));
    EXPECT_EQ(Shown(window), QStringLiteral("running: Sampling…"));
    EXPECT_TRUE(window->ContextCancel());
    EXPECT_TRUE(Enabled(window, "sample-context"));
    EXPECT_FALSE(Enabled(window, "import"));

    // Another target while the own run runs is dropped.
    Put(3900, "other");
    window->ConfigureProcess(Row(3900));
    EXPECT_FALSE(window->StartRequested());

    // The output is put in place before the run ends, so it is there to be collected when the tick
    // notices the end. The timer action then makes the window take up the engine's new state.
    run->PendingOutput = CompleteReport();
    run->End(0, 1);
    Tick();
    window->StateTimerAction();
    EXPECT_EQ(Shown(window), QStringLiteral("report: Process: busyapp [3100]\nCall graph:\n    3 main\n"));
    EXPECT_EQ(TestSupport::AccessibleName(window->txtReport()), QStringLiteral("Report"));
    EXPECT_FALSE(window->ContextCancel());
    EXPECT_TRUE(Enabled(window, "copy"));
    EXPECT_TRUE(Enabled(window, "export"));
    EXPECT_TRUE(Enabled(window, "sample-context"));
}

TEST_F(SampleWindowTest, CancelShowsStoppingThenCanceled)
{
    auto run = std::make_shared<Run>();
    // The run outlives the cancel request, which holds the window in its stopping state long
    // enough to be checked. The test ends the run itself further down.
    run->EndsOnTerminate = false;
    SampleActivityWindow* window = SampleTarget(run);
    window->RequestCancel();
    EXPECT_EQ(Shown(window), QStringLiteral("running: Stopping activity sample…"));
    EXPECT_TRUE(window->ContextCancel());
    EXPECT_FALSE(Enabled(window, "sample-context")); // asked once already
    run->End(15, 2);
    Tick();
    window->StateTimerAction();
    EXPECT_EQ(Shown(window), QStringLiteral("idle: Sampling canceled."));
    EXPECT_FALSE(Enabled(window, "copy"));
    EXPECT_TRUE(Enabled(window, "sample-context"));
}

TEST_F(SampleWindowTest, AFailedStartShowsTheEnginesSentence)
{
    mTools->SetLaunchFailure(QStringLiteral("Permission denied"));
    SampleActivityWindow* window = SampleTarget(std::make_shared<Run>());
    EXPECT_EQ(Shown(window), QStringLiteral("error: The sampling tool could not start. Permission denied"));
    // A failed start still leaves the window with a job ID of its own.
    EXPECT_NE(window->OwnedJobID(), 0u);
}

TEST_F(SampleWindowTest, AnExportedReportImportsIntoANewWindowUnchanged)
{
    auto run = std::make_shared<Run>();
    SampleActivityWindow* first = SampleTarget(run);
    // The dash, the check mark and the CRLF ending would expose a wrong encoding or a changed line
    // ending anywhere on the way through export and import.
    run->PendingOutput = CompleteReport() + "  2 busy_function — ✓\r\n";
    run->End(0, 1);
    Tick();
    first->StateTimerAction();
    // The shown text, not the tool's raw output, is the reference for both the file and the second
    // window.
    const QString report = first->DisplayedReport();
    ASSERT_FALSE(report.isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vantrel Sample.txt"));
    mDialogs->QueueSaveAnswer(path);
    first->RequestSave();
    DeferredCallsTesting::RunPending();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), report.toUtf8());
    // Hidden files are counted too, so a leftover with a leading dot would make the count 2.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary file left

    SampleActivityWindow* second = NewWindow();
    second->Show(QString(), true);
    EXPECT_EQ(Shown(second),
              QStringLiteral("idle: Choose an application or process to sample its activity, or import a "
                             "saved report."));
    mDialogs->QueueOpenAnswer({path});
    second->RequestImport();
    DeferredCallsTesting::RunPending();
    EXPECT_EQ(Shown(second), QStringLiteral("running: Importing sample…"));
    // Deferred calls must be run inside the wait, since the import's completion may itself arrive
    // as one.
    ASSERT_TRUE(TestSupport::WaitUntil([&] {
        DeferredCallsTesting::RunPending();
        return second->ImportJobID() == 0;
    }));
    EXPECT_EQ(Shown(second), QStringLiteral("report: ") + report);
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Sample Report — Vantrel Sample.txt"));
    EXPECT_TRUE(Enabled(second, "copy"));
}

TEST_F(SampleWindowTest, AFailedImportKeepsTheShownReport)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.txt"));
    const QString empty = dir.filePath(QStringLiteral("empty.txt"));
    // The order matters: the good report has to be on display before the empty file fails. Each
    // file is flushed and closed as its QFile leaves scope.
    for (const QString& path : {good, empty}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        if (path == good) {
            file.write("Process: a [1]\n");
        }
    }
    SampleActivityWindow* window = NewWindow();
    window->Show(QString(), true);
    for (const QString& path : {good, empty}) {
        // The busy state belongs to the controller as a whole, not to one window, so the second
        // import waits until the first has fully let go.
        ASSERT_TRUE(TestSupport::WaitUntil([] { return !SampleReportImportController::IsBusy(); }));
        mDialogs->QueueOpenAnswer({path});
        window->RequestImport();
        DeferredCallsTesting::RunPending();
        ASSERT_TRUE(TestSupport::WaitUntil([&] {
            DeferredCallsTesting::RunPending();
            return window->ImportJobID() == 0;
        }));
    }
    EXPECT_EQ(Shown(window), QStringLiteral("error: The selected sample report is empty."));
    // The error page is in front, yet the report and title still belong to the earlier good
    // import.
    EXPECT_EQ(window->DisplayedReport(), QStringLiteral("Process: a [1]\n"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sample Report — good.txt"));
}

// Laid out, every label is as high as its text needs: the window's own
// check, run as it opens, finds nothing.
TEST_F(SampleWindowTest, NoControlIsOffTheHeightItsContentNeeds)
{
    // Earlier lines are dropped so that a match can only come from this window's opening.
    DebugLogging::ClearDebugLog();
    SampleActivityWindow* window = NewWindow();
    window->Show(QString(), false);
    TestSupport::Spin(5);
    QStringList off;
    for (const QString& line : DebugLogging::LogLines()) {
        if (line.contains(QStringLiteral(" pixels high where its content needs "))) {
            off << line;
        }
    }
    // Joining the matches makes a failure print the offending lines themselves.
    EXPECT_EQ(off.join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(SampleWindowTest, TheLayoutFollowsTheContentSize)
{
    // Panels keep 20 on each side: 780 by 540 gives 740 by 500. The idle text is inset another 20
    // and centred as a box 60 high: the panel's middle is 20 + 250 = 270, so its top is 270 - 30 =
    // 240. At 541 high the middle is 270.5 and the top rounds down to 240 again.
    struct Case {
        int width;
        int height;
        QRect panel;
        QRect idle;
        QRect error;
        QRect wheel;
        QRect running;
    };
    // As opened, then as the window is given other content sizes.
    const Case cases[] = {
        {780, 540, {20, 20, 740, 500}, {40, 240, 700, 60}, {40, 200, 700, 140}, {374, 224, 32, 32}, {40, 268, 700, 72}},
        {600, 380, {20, 20, 560, 340}, {40, 160, 520, 60}, {40, 120, 520, 140}, {284, 144, 32, 32}, {40, 188, 520, 72}},
        {781, 541, {20, 20, 741, 501}, {40, 240, 701, 60}, {40, 200, 701, 140}, {374, 224, 32, 32}, {40, 268, 701, 72}},
    };
    // A real menu bar and the window's own toolbar above the content.
    TestSupport::WindowMenuTree menus;
    SampleActivityWindow* window = NewWindow();
    window->Show(QString(), false);
    ASSERT_TRUE(TestSupport::WaitUntil([&] {
        return window->xToolbar()->WindowToolbar && window->xToolbar()->WindowToolbar->isVisible()
               && window->menuWidget() && window->menuWidget()->isVisible();
    }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The first case checks the size the window opens with, so nothing is set. Width alone
        // decides this, so a new case needs a width other than 780 or its height is never applied.
        if (c.width != cases[0].width) {
            window->SetWidth(c.width);
            window->SetHeight(c.height);
        }
        TestSupport::RunPendingCalls();
        EXPECT_EQ(window->centralWidget()->size(), QSize(c.width, c.height));
        EXPECT_EQ(window->panState()->geometry(), c.panel);
        EXPECT_EQ(window->txtReport()->geometry(), c.panel);
        // A state's text starts where it always has, as high as it needs.
        const auto frame = [window](QWidget* control) {
            // The labels sit inside nested pages, so their positions are mapped to the central
            // widget before they are compared.
            return QRect(control->mapTo(window->centralWidget(), QPoint(0, 0)), control->size());
        };
        // Left and width must match exactly and the top within 1. The height is not compared,
        // since it follows the text.
        const auto placed = [&frame](QWidget* control, const QRect& expected) {
            const QRect shown = frame(control);
            return shown.left() == expected.left() && shown.width() == expected.width()
                   && std::abs(shown.top() - expected.top()) <= 1;
        };
        TestSupport::Spin(2);
        ASSERT_EQ(window->panState()->currentIndex(), SampleActivityWindow::kPageIdle);
        EXPECT_TRUE(placed(window->lblIdleState(), c.idle)) << frame(window->lblIdleState()).top();
        // The report's frame ends inside the window, 20 points above its edge.
        const QPoint reportEnd = window->txtReport()->mapTo(window, QPoint(0, window->txtReport()->height()));
        // The mapped point is one past the report's last row, so the difference is the full gap of
        // 20. Measuring in window coordinates also covers the menu bar and toolbar above the
        // content.
        EXPECT_EQ(window->height() - reportEnd.y(), 20);
    }
}

} // namespace
