/*
 * Builds the item menu for a row of the list in use. CaptureContextSelection records the selected
 * entries in mContextEntries when the click falls on a selected row; ConstructItemMenu uses that
 * record once, puts the selection back if the clicked row belongs to it, and otherwise works from
 * the rows selected at that moment. The resulting entries decide which commands are offered. A
 * capture has to come before the menu is built, or a multiple selection changed by the click is
 * not brought back.
 */
#include "programwindows/applications/ApplicationsWindow.h"

#include "programwindows/applications/ApplicationsItemRules.h"
#include "programwindows/applications/ApplicationsTable.h"

#include <QKeySequence>
#include <QMenu>
#include <QSet>

namespace {

// Puts the window's assigning flag back on every way out.
class ItemMenuAssigningGuard {
public:
    explicit ItemMenuAssigningGuard(bool& flag)
        : mFlag(flag)
        , mSaved(flag)
    {
        mFlag = true;
    }
    // Restores the value found at construction, not false, so a guard inside another one leaves
    // the flag set until the outer one ends.
    ~ItemMenuAssigningGuard() { mFlag = mSaved; }
    ItemMenuAssigningGuard(const ItemMenuAssigningGuard&) = delete;
    ItemMenuAssigningGuard& operator=(const ItemMenuAssigningGuard&) = delete;

private:
    bool& mFlag;
    bool mSaved;
};

} // namespace

bool ApplicationsWindow::CanPerformItemAction(const ApplicationEntryRef& entry, const QString& command)
{
    return ApplicationsItemRules::CanPerformItemAction(entry.get(), command);
}

// With rows 2, 3 and 5 selected, a click on row 3 records all three, while a click on row 4
// records nothing and leaves the choice to ConstructItemMenu. The old record is dropped first, so
// no return path leaves entries from an earlier click.
void ApplicationsWindow::CaptureContextSelection(ApplicationsTable* table, int x, int y, bool contextual)
{
    mContextSelectionCaptured = false;
    mContextEntries.clear();
    if (!contextual || !table) {
        return;
    }
    const int row = table->rowAt(y);
    Q_UNUSED(x);
    if (row < 0 || row >= table->rowCount() || !table->RowSelectedAt(row)) {
        return;
    }
    // The list is read as the visible one, the table the click fell in.
    for (int index = 0; index < table->rowCount(); ++index) {
        if (!table->RowSelectedAt(index)) {
            continue;
        }
        if (const ApplicationEntryRef entry = table->RowTagAt(index)) {
            mContextEntries.append(entry->Copy());
        }
    }
    mContextSelectionCaptured = !mContextEntries.isEmpty();
}

bool ApplicationsWindow::ConstructItemMenu(QMenu* base, ApplicationsTable* table, int x, int y)
{
    Q_UNUSED(x);
    if (mClosing || mChoosing || !table) {
        return false;
    }
    const int row = table->rowAt(y);
    // Read and cleared in one step, ahead of the row check: a capture counts for one menu attempt,
    // even one that ends without a menu.
    const bool captured = std::exchange(mContextSelectionCaptured, false);
    if (row < 0 || row >= table->rowCount()) {
        return false;
    }
    bool keep = false;
    if (captured) {
        const ApplicationEntryRef clicked = table->RowTagAt(row);
        for (const ApplicationEntryRef& entry : std::as_const(mContextEntries)) {
            if (clicked && entry->StableID.compare(clicked->StableID, Qt::CaseInsensitive) == 0) {
                keep = true;
                break;
            }
        }
    }
    if (keep) {
        QSet<QString> ids;
        for (const ApplicationEntryRef& entry : std::as_const(mContextEntries)) {
            ids.insert(entry->StableID);
        }
        {
            // UpdateSelection returns at once while the flag is set, so the inspector is not
            // refilled row by row. The call after this block does it once, and must stay outside
            // the guard's scope.
            ItemMenuAssigningGuard assigning(mAssigning);
            for (int index = 0; index < table->rowCount(); ++index) {
                if (const ApplicationEntryRef entry = table->RowTagAt(index)) {
                    table->SetRowSelected(index, ids.contains(entry->StableID));
                }
            }
        }
        UpdateSelection();
    } else {
        mContextEntries.clear();
        for (int index = 0; index < table->rowCount(); ++index) {
            const ApplicationEntryRef entry = table->RowSelectedAt(index) ? table->RowTagAt(index) : nullptr;
            if (entry) {
                mContextEntries.append(entry->Copy());
            }
        }
    }
    if (mContextEntries.isEmpty()) {
        return false;
    }
    // The excluded list has no order of its own to move in.
    const QStringList commands = IsExcludedView()
                                     ? ApplicationsItemRules::ItemMenuCommands(mContextEntries, true)
                                     : ApplicationsItemRules::ItemMenuCommands(mContextEntries, false,
                                                                               CanMoveSelected(-1), CanMoveSelected(1));
    for (const QString& command : commands) {
        if (command == QLatin1String("-")) {
            base->addSeparator();
            continue;
        }
        QAction* action = base->addAction(ApplicationsItemRules::ItemMenuCaption(command));
        // The action's text is only a caption; the command itself travels as its data.
        action->setData(command);
        // Named here as a hint; the list itself takes the keys.
        if (command == QLatin1String("moveup")) {
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
        } else if (command == QLatin1String("movedown")) {
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
        }
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    return true;
}
