/*
 * Turns the selected table rows into process commands. The rows' entries are copied, tested
 * against the selection rules, put to the user where a question is due, and then queued with the
 * catalogue. The toolbar and the context menu use the same rule test to decide what they offer.
 * The context menu works in two steps: CaptureContextSelection remembers the selection under a
 * click, and BuildContextMenu puts it back before it fills the menu.
 */
#include "programwindows/processes/ProcessesWindow.h"

#include "controls/MenuBarItem.h"
#include "controls/toolbar/ToolbarController.h"
#include "controls/toolbar/ToolbarItem.h"
#include "foundation/PlatformWords.h"
#include "programwindows/processes/ProcessActionQuestion.h"
#include "programwindows/processes/ProcessRowTexts.h"
#include "programwindows/processes/ProcessSelectionRules.h"
#include "programwindows/processes/ProcessTableView.h"
#include "sampling/ApplicationDiagnostics.h"
#include "statusmenu/MenuSymbols.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSet>

#include <algorithm>

ProcessRows ProcessesWindow::SelectedProcesses() const
{
    ProcessRows rows;
    for (const qint64 row : SelectedRows()) {
        // A row outside the list gives null and is left out, so the result can be shorter than
        // SelectedRows. The copies stay as they were chosen even if the list is updated while a
        // question is open.
        if (const std::shared_ptr<const ProcessEntry> entry = ProcessAtRow(row)) {
            rows.append(entry->Copy());
        }
    }
    return rows;
}

bool ProcessesWindow::CanSelection(const QString& command, const ProcessRows& rows) const
{
    return ProcessSelectionRules::CanSelection(command, rows);
}

void ProcessesWindow::UpdateActions()
{
    if (mClosing || !mReady) {
        return;
    }
    // One reading of the selection serves all the buttons, so they cannot disagree with each
    // other.
    const ProcessRows selection = SelectedProcesses();
    if (mToolbarReady) {
        ToolbarController* toolbar = xToolbar();
        // Here the button's identifier and the command word differ: "info" asks for "information".
        // The other buttons use one word for both.
        toolbar->SetButtonEnabled(QStringLiteral("info"), CanSelection(QStringLiteral("information"), selection));
        toolbar->SetButtonEnabled(QStringLiteral("quit"), CanSelection(QStringLiteral("quit"), selection));
        toolbar->SetButtonEnabled(QStringLiteral("forcequit"), CanSelection(QStringLiteral("forcequit"), selection));
        // Sampling also needs ApplicationDiagnostics to be idle, so this button can be off while
        // the context menu, which tests only the selection, still offers the command.
        toolbar->SetButtonEnabled(QStringLiteral("sample"), CanSelection(QStringLiteral("sample"), selection)
                                                                && !ApplicationDiagnostics::IsBusy());
        // A button the session keeps off says why.
        for (const char* command : {"quit", "forcequit", "sample"}) {
            if (ToolbarItem* item = toolbar->GetToolbarItem(QLatin1String(command))) {
                // Set at every update, so the text of an earlier selection does not linger.
                item->setToolTip(ProcessSelectionRules::SessionRefusal(QLatin1String(command), selection));
            }
        }
    }
    // The status line counts the selected rows, so it is renewed here even while there is no
    // toolbar.
    UpdateStatus();
}

void ProcessesWindow::ShowSelectedInfo()
{
    RequestSelectedAction(QStringLiteral("information"));
}

void ProcessesWindow::RequestSelectedAction(const QString& command)
{
    // While mAssigning is set, the rows or the selection are being replaced, and a command could
    // reach processes the user did not choose.
    if (mClosing || mAssigning) {
        return;
    }
    QueueConfirmed(command, SelectedProcesses());
}

void ProcessesWindow::QueueConfirmed(const QString& word, const ProcessRows& selection)
{
    const std::optional<ProcessCommand> command = ProcessCommands::FromWord(word);
    // The order matters: an unknown word or a refused selection ends here before any question is
    // asked, and a declined question queues nothing.
    if (command && CanSelection(word, selection) && ProcessActionQuestion::Confirmed(*command, selection)) {
        ProcessCatalog::QueueActions(*command, selection);
    }
}

void ProcessesWindow::CaptureContextSelection(qint64 x, qint64 y, bool contextual)
{
    // Cleared first, so that an ordinary click drops what an earlier contextual click left behind.
    mContextMouseSelection.clear();
    if (!contextual) {
        return;
    }
    ProcessTableView* table = lstProcesses();
    const int row = table->rowAt(static_cast<int>(y));
    Q_UNUSED(x);
    // rowAt gives -1 below the last row. With rows 2, 3 and 5 selected, a contextual click on 3
    // keeps all three, while one on 7 captures nothing.
    if (row < 0 || row >= mList->rowCount() || !table->selectionModel()->isRowSelected(row, QModelIndex())) {
        return;
    }
    mContextMouseSelection = SelectedProcesses();
}

bool ProcessesWindow::BuildContextMenu(QMenu* base)
{
    if (mClosing || mAssigning || !mReady) {
        return false;
    }
    if (!mContextMouseSelection.isEmpty()) {
        QList<qint64> rows;
        for (const auto& entry : std::as_const(mContextMouseSelection)) {
            // Looked up by process, because an update may have moved the rows since the click. A
            // process no longer listed gives a negative row and is skipped.
            const int row = mList->RowOf(*entry);
            if (row >= 0) {
                rows.append(row);
            }
        }
        // SelectRows joins neighbours into one range only in ascending order: 5, 3, 4 must become
        // 3, 4, 5 to be selected as a single range.
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        mAssigning = true;
        try {
            SelectRows(rows);
        } catch (...) {
            // Left set, the flag would stop every later list update and selected action.
            mAssigning = false;
            throw;
        }
        mAssigning = false;
        // The menu works on the captured entries, not on the rows found again, so a process that
        // has left the list meanwhile still belongs to its selection.
        mContextSelection.clear();
        for (const auto& entry : std::as_const(mContextMouseSelection)) {
            mContextSelection.append(entry->Copy());
        }
        mContextMouseSelection.clear();
        UpdateActions();
    } else {
        // Without a capture, the table's present selection counts.
        mContextSelection = SelectedProcesses();
    }
    if (mContextSelection.isEmpty()) {
        return false;
    }
    const bool one = mContextSelection.size() == 1;
    AddContextCommand(base, QStringLiteral("information"), QStringLiteral("Info"),
                      QStringLiteral("dialog-information"));
    AddContextCommand(base, QStringLiteral("open"), QStringLiteral("Switch To"), QStringLiteral("document-open"));
    AddContextCommand(base, QStringLiteral("reveal"), PlatformWords::ShowInFileManager(), QStringLiteral("folder"));
    AddContextCommand(base, QStringLiteral("copypid"),
                      one ? QStringLiteral("Copy Process ID") : QStringLiteral("Copy Process IDs"),
                      QStringLiteral("edit-copy"));
    AddContextCommand(base, QStringLiteral("sample"), QStringLiteral("Sample Activity\u2026"),
                      QStringLiteral("view-statistics"));
    // The separator goes in ahead of its group, and AddContextCommand does not report whether it
    // added anything, so the rules are asked beforehand.
    if (CanSelection(QStringLiteral("hide"), mContextSelection)
        || CanSelection(QStringLiteral("quit"), mContextSelection)) {
        base->addSeparator();
    }
    AddContextCommand(base, QStringLiteral("hide"), QStringLiteral("Hide"), QStringLiteral("view-hidden"));
    AddContextCommand(base, QStringLiteral("show"), QStringLiteral("Show"), QStringLiteral("view-visible"));
    AddContextCommand(base, QStringLiteral("relaunch"), QStringLiteral("Relaunch"), QStringLiteral("view-refresh"));
    AddContextCommand(base, QStringLiteral("quit"), QStringLiteral("Quit"), QStringLiteral("application-exit"));
    AddContextCommand(base, QStringLiteral("forcequit"), QStringLiteral("Force Quit\u2026"),
                      QStringLiteral("process-stop"));
    return true;
}

void ProcessesWindow::AddContextCommand(QMenu* menu, const QString& command, const QString& caption,
                                        const QString& symbol)
{
    if (!CanSelection(command, mContextSelection)) {
        return;
    }
    auto* item = new MenuBarItem(caption, menu);
    // The caption can vary, as with "Copy Process ID" and "Copy Process IDs", so the item carries
    // the fixed command word.
    item->setData(command);
    MenuSymbols::ApplyDesktop(item, symbol);
    menu->addAction(item);
}

void ProcessesWindow::CopySelectedRows()
{
    const ProcessTableView* table = lstProcesses();
    QStringList lines;
    for (const qint64 row : SelectedRows()) {
        QStringList cells;
        for (qint64 column = 0; column < mList->columnCount(); ++column) {
            // The loop counts columns as displayed and LogicalColumn turns each into the model's
            // column, so the copied cells follow the order on screen.
            cells.append(mList->TextAt(static_cast<int>(row), table->LogicalColumn(column)));
        }
        lines.append(cells.join(QLatin1Char('\t')));
    }
    // With nothing selected, the clipboard keeps what it holds.
    if (!lines.isEmpty()) {
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    }
}
