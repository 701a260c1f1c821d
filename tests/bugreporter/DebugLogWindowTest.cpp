/*
 * Checks the debug log window: how it fills its list, takes in new lines, saves the log and clears
 * it. Logged lines reach an open window in two steps, because they wait until the update timer's
 * action runs. Deliver runs that action by hand, so the tests decide when lines arrive and need
 * not wait for the timer. The list and the log are separate, and several checks depend on the
 * difference.
 */
#include "bugreporter/DebugLogListWindow.h"

#include "controls/sidebarlistbox/SidebarListbox.h"
#include "controls/toolbar/ToolbarController.h"
#include "core/TimerUpdateDebugLog.h"
#include "diagnostics/DiagnosticsFixture.h"

using namespace TestSupport;

namespace {

class DebugLogWindow : public DiagnosticsFixture {
protected:
    void SetUp() override
    {
        DiagnosticsFixture::SetUp();
        // Deliver calls the action of this timer, so it has to exist before a test uses it.
        DebugLogging::CreateDebugLogTimer();
    }

    static DebugLogListWindow* OpenWindow()
    {
        DebugLogOpener::DebugLogShow();
        return DebugLogListWindow::FindOpen();
    }
    // Goes straight to the toolbar handler with an item that carries just an identifier, which is
    // what the handler picks the action by.
    static void Press(DebugLogListWindow* window, const QString& identifier)
    {
        auto item = std::make_shared<ToolbarItemSpec>();
        item->Identifier = identifier;
        window->xToolbar_Action(item);
    }
    static void Deliver() { DebugLogging::tmrUpdateDebugLog()->Action(); }
};

TEST_F(DebugLogWindow, OpensWithTheWholeLogAndTrimsTo1000OnceLinesArrive)
{
    for (int i = 0; i < 5000; ++i) {
        DebugLogging::LogDebugLine(QStringLiteral("line %1").arg(i));
    }
    DebugLogListWindow* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    // Opening takes over the whole log without the row limit, newest line first: the last of 5000
    // lines, number 4999, is in row 0.
    EXPECT_EQ(window->lstLog()->RowCount(), 5000);
    EXPECT_EQ(window->lstLog()->CellTextAt(0, 0), QStringLiteral("line 4999"));
    EXPECT_EQ(OpenWindow(), window) << "at most one window";
    EXPECT_EQ(window->lstLog()->RowCount(), 5000) << "not refilled";

    DebugLogging::LogDebugLine(QStringLiteral("new"));
    Deliver();
    ASSERT_EQ(window->lstLog()->RowCount(), DebugLogListWindow::kMaxRows);
    EXPECT_EQ(window->lstLog()->CellTextAt(0, 0), QStringLiteral("new"));
    EXPECT_EQ(window->lstLog()->CellTextAt(DebugLogListWindow::kMaxRows - 1, 0), QStringLiteral("line 4001"));
}

TEST_F(DebugLogWindow, SaveAsWritesTheWholeLogNewestFirstWithoutAFinalLineEnding)
{
    DebugLogging::LogDebugLine(QStringLiteral("older ü"));
    DebugLogging::LogDebugLine(QStringLiteral("newer"));
    DebugLogListWindow* window = OpenWindow();
    const QString target = Path(QStringLiteral("home/saved.txt"));
    // One answer is queued for one press. The second press finds none, which counts as a cancelled
    // dialog.
    Dialogs->QueueSaveAnswer(target);
    Press(window, QStringLiteral("btnExport"));
    EXPECT_EQ(ReadBytes(target), QStringLiteral("newer\nolder ü").toUtf8());
    ASSERT_EQ(Dialogs->SaveRequests().size(), 1);
    EXPECT_EQ(Dialogs->SaveRequests()[0].NameField, QStringLiteral("Debug Log for Vantrel.txt"));

    Press(window, QStringLiteral("btnExport")); // cancelled: nothing happens
    EXPECT_EQ(ReadBytes(target), QStringLiteral("newer\nolder ü").toUtf8());
}

TEST_F(DebugLogWindow, ClearLogEmptiesTheListAndTheLogButNotTheLinesOnTheirWay)
{
    DebugLogging::LogDebugLine(QStringLiteral("shown"));
    DebugLogListWindow* window = OpenWindow();
    // Logged after the window was filled, so it is waiting for delivery when the clear button is
    // pressed.
    DebugLogging::LogDebugLine(QStringLiteral("on its way"));
    Press(window, QStringLiteral("btnClear"));
    EXPECT_EQ(window->lstLog()->RowCount(), 0);
    EXPECT_TRUE(DebugLogging::LogLines().isEmpty());
    Deliver();
    ASSERT_EQ(window->lstLog()->RowCount(), 1);
    EXPECT_EQ(window->lstLog()->CellTextAt(0, 0), QStringLiteral("on its way"));

    // The list shows one line at this point, yet the file is empty: saving writes the log and not
    // the rows. An empty log still creates a file.
    const QString target = Path(QStringLiteral("home/empty.txt"));
    Dialogs->QueueSaveAnswer(target);
    Press(window, QStringLiteral("btnExport"));
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_TRUE(ReadBytes(target).isEmpty());
}

} // namespace
