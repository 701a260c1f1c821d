/*
 * Turns key presses and the Select All command into changes of selection, expansion and scroll
 * position. A key goes to the holder's handler first in KeyDown, and only an unclaimed one reaches
 * the type-ahead search, which builds up a prefix in LastKeyPressed and times it with
 * LastKeyPressedAt. Up and Down pass over header rows. Select All depends on two steps that test
 * the same selection type: the menu item is enabled when the menu bar opens, and the action then
 * selects the rows.
 */
#include "controls/sidebarlistbox/SidebarListbox.h"

#include "foundation/SystemTicks.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <cmath>

namespace {

// The main menu's Select All item, found by its name among the menus.
QAction* SelectAllItem()
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (auto* menu = qobject_cast<QMenu*>(window)) {
            if (auto* item = menu->findChild<QAction*>(QStringLiteral("EditSelectAll"))) {
                return item;
            }
        }
    }
    return nullptr;
}

} // namespace

// True means the key is used up, even where nothing moves, as at the first or last row or with no
// selection. The holder is asked first about Up and Down, but Left and Right go straight to the
// selected row when there is one.
bool SidebarListbox::ArrowKeyDown(Qt::Key key)
{
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        if (Events.ArrowKeyDown && Events.ArrowKeyDown(key)) {
            return true;
        }
        if (SelectedRowIndex() == -1) {
            return true;
        }
        const bool shift = AsyncModifiers() & Qt::ShiftModifier;
        if (key == Qt::Key_Up) {
            qint64 r = SelectedRowIndex() - 1;
            // With headers at rows 3 and 4 and row 5 selected, Up tries 4 and 3 and lands on 2. If
            // only headers lie above, r ends at -1 and the selection stays.
            while (r >= 0 && RowIsHeader(r)) {
                --r;
            }
            if (r < 0) {
                return true;
            }
            if (shift) {
                SetRowSelectedAt(r, true);
                if (SelectedRowIndex() < ScrollPosition()) {
                    SetScrollPosition(SelectedRowIndex());
                }
            } else {
                SetSelectedRowIndex(r);
            }
            return true;
        }
        const qint64 count = RowCount();
        // Down counts from the end of the selection, Up from SelectedRowIndex, so Shift can carry
        // on past either edge of a block.
        qint64 r = SelEndIndex() + 1;
        while (r <= count - 1 && RowIsHeader(r)) {
            ++r;
        }
        if (r > count - 1) {
            return true;
        }
        if (shift) {
            SetRowSelectedAt(r, true);
            // Counts whole rows only: a viewport 210 high with rows of 20 gives 10, so for row 14
            // the top row is 5. The height test avoids a division by zero.
            const double visible = DefaultRowHeight() > 0
                                       ? std::floor(double(viewport()->height()) / double(DefaultRowHeight()))
                                       : 0;
            const qint64 top = qint64(double(r) - visible + 1);
            if (top < SelEndIndex()) {
                SetScrollPosition(top);
            }
        } else {
            SetSelectedRowIndex(r);
        }
        return true;
    }
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && SelectedRowIndex() != -1) {
        SetRowExpandedAt(SelectedRowIndex(), key == Qt::Key_Right);
        return true;
    }
    // Left or Right with nothing selected: the holder's, if it wants them.
    return Events.ArrowKeyDown && Events.ArrowKeyDown(key);
}

bool SidebarListbox::KeyDown(const QString& key)
{
    if (Events.KeyDown && Events.KeyDown(key)) {
        return true;
    }
    if (!SearchOnKeydown) {
        return false;
    }
    return HandleKeyDownSearch(key);
}

bool SidebarListbox::HandleKeyDownSearch(const QString& key)
{
    if (AsyncModifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)) {
        return false;
    }
    // These codes leave before the stored prefix is touched, so they neither extend nor restart a
    // search.
    if (key.size() == 1) {
        switch (key.at(0).unicode()) {
        case 3:
        case 13:
        case 8:
        case 127:
            return false;
        default:
            break;
        }
    }
    qint64 column = SortingColumn() != -1 ? SortingColumn() : DefaultSearchColumn;
    if (column == -1) {
        column = 0;
    }
    // Clamped because the chosen column may not exist: column 5 in a list of three becomes 2.
    column = std::min(std::max<qint64>(column, 0), ColumnCount() - 1);

    // The same key within 20 ticks is dropped without renewing the time. Presses at 0, 10 and 25
    // ticks therefore count as two, the third being measured from the first.
    const double elapsed = SystemTicks::Ticks() - LastKeyPressedAt;
    if (elapsed < 20 && !LastKeyPressed.isEmpty()
        && QString::compare(LastKeyPressed.right(1), key, Qt::CaseInsensitive) == 0) {
        return false;
    }
    // "b" and then "e" 30 ticks later search for "be"; after 60 ticks or more the search starts
    // again with "e".
    if (elapsed < 60) {
        LastKeyPressed += key;
    } else {
        LastKeyPressed = key;
    }
    LastKeyPressedAt = SystemTicks::Ticks();

    const QString wanted = LastKeyPressed.toLower();
    const qint64 count = RowCount();
    // The scan starts at the top whatever is selected, so the first match in list order wins. A
    // text shorter than the prefix cannot match.
    for (qint64 row = 0; row < count; ++row) {
        if (RowIsHeader(row)) {
            continue;
        }
        if (CellTextAt(row, column).left(LastKeyPressed.size()).toLower() == wanted) {
            SetSelectedRowIndex(row);
            return true;
        }
    }
    if (!RequiresSelection()) {
        SetSelectedRowIndex(-1);
    }
    return false;
}

void SidebarListbox::KeyUp(const QString& key)
{
    UpdateScrollbar();
    if (Events.KeyUp) {
        Events.KeyUp(key);
    }
}

void SidebarListbox::MenuBarSelected()
{
    if (RowCount() > 0 && RowSelectionType() == 1) {
        if (QAction* item = SelectAllItem(); item && !item->isEnabled()) {
            item->setEnabled(true);
        }
    }
}

void SidebarListbox::Event_MenuBarSelected()
{
    MenuBarSelected();
}

void SidebarListbox::selectAll()
{
    EditSelectAll_Action();
}

bool SidebarListbox::EditSelectAll_Action()
{
    if (RowSelectionType() != 1) {
        return false;
    }
    // The old value is kept and put back, so a caller that had already suspended the events still
    // finds them suspended. The holder is told once after the loop, and not at all if no row had
    // to be selected.
    const bool kept = mSuspendChangedEvents;
    mSuspendChangedEvents = true;
    bool changed = false;
    const qint64 count = RowCount();
    for (qint64 row = 0; row < count; ++row) {
        if (RowIsHeader(row) || RowSelectedAt(row)) {
            continue;
        }
        SetRowSelectedAt(row, true);
        changed = true;
    }
    mSuspendChangedEvents = kept;
    if (changed && Events.SelectionChanged) {
        Events.SelectionChanged();
    }
    return true;
}
