/*
 * Turns Qt's input events into calls of the list's hooks and carries out the usual behaviour when
 * a hook declines. A left press passes through MouseDown, the disclosure triangle, CellPressed,
 * the check box and the selection, and stops at the first that takes it. What the press decided is
 * kept in mPressClaimed, mPressRow and mPendingSelectRow for the moves and the release that
 * follow. A row drag is tracked by mDragSourceRow and mDropRow until the drag ends.
 */
#include "controls/sidebarlistbox/SidebarListboxBase.h"

#include "controls/sidebarlistbox/SidebarListboxModel.h"

#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// The disclosure triangle's square in a first-column cell.
constexpr qint64 kTriangleLeft = 4;
// Without indent, a press counts as on the triangle from x = 4 to 19. The same room moves a
// first-column check box to the right.
constexpr qint64 kTriangleRoom = 16;

} // namespace

// Named keys give one fixed control character whatever text the event carries, which also keeps
// Enter (3) apart from Return (13). An empty result means there is no text to report.
QString SidebarListboxBase::KeyText(const QKeyEvent* event) const
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return QString(); // keys, not texts: see ArrowKeyDown
    case Qt::Key_Enter:
        return QString(QChar(3));
    case Qt::Key_Return:
        return QString(QChar(13));
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Delete:
        return QString(QChar(127));
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Tab:
        return QString(QChar(9));
    default:
        return event->text();
    }
}

// Arrow keys are offered to ArrowKeyDown alone, because KeyText is empty for them. Whatever no
// hook takes goes on to the tree view's own handling.
void SidebarListboxBase::keyPressEvent(QKeyEvent* event)
{
    mModifiers = event->modifiers();
    const auto arrow = Qt::Key(event->key());
    if ((arrow == Qt::Key_Left || arrow == Qt::Key_Right || arrow == Qt::Key_Up || arrow == Qt::Key_Down)
        && ArrowKeyDown(arrow)) {
        event->accept();
        return;
    }
    const QString key = KeyText(event);
    if (!key.isEmpty() && KeyDown(key)) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void SidebarListboxBase::keyReleaseEvent(QKeyEvent* event)
{
    mModifiers = event->modifiers();
    // A held key repeats its KeyDown, but KeyUp comes once, at the real release.
    if (event->isAutoRepeat()) {
        return;
    }
    const QString key = KeyText(event);
    if (!key.isEmpty()) {
        KeyUp(key);
    }
}

void SidebarListboxBase::keyboardSearch(const QString&)
{
    // Typing selects nothing unless the list box searches itself.
}

void SidebarListboxBase::mousePressEvent(QMouseEvent* event)
{
    mModifiers = event->modifiers();
    const qint64 x = qint64(event->position().x());
    const qint64 y = qint64(event->position().y());
    // Clears what an earlier press may have left, so that a press handled below cannot carry on an
    // old drag or selection.
    mPressRow = -1;
    mPendingSelectRow = -1;
    if (event->button() != Qt::LeftButton) {
        if (event->button() == Qt::RightButton) {
            const qint64 row = RowFromXY(x, y);
            // A right press selects the row under it unless it is selected already, so a selection
            // of several rows survives for the contextual menu.
            if (row >= 0 && !RowSelectedAt(row)) {
                SelectFromClick(row, Qt::NoModifier);
            }
        }
        return;
    }
    if (MouseDown(x, y)) {
        // From here to the release, moves go to MouseDrag and the release goes to MouseUp.
        mPressClaimed = true;
        return;
    }
    const qint64 row = RowFromXY(x, y);
    const qint64 column = ColumnFromXY(x, y);
    if (row >= 0 && column >= 0) {
        const qint64 cellX = x - header()->sectionViewportPosition(int(column));
        const qint64 cellY = y - RowTop(row);
        if (column == 0 && mAllowExpandableRows && RowIsExpandableAt(row)) {
            const qint64 left = kTriangleLeft + DisclosureIndent(row);
            if (cellX >= left && cellX < left + kTriangleRoom) {
                // Returning here leaves mPressRow at -1, so opening or closing a row neither
                // selects it nor starts a drag.
                SetRowExpandedAt(row, !RowExpandedAt(row));
                return;
            }
        }
        if (CellPressed(row, column, cellX, cellY)) {
            return;
        }
        if (CellTypeAt(row, column) == 2) {
            // In the first column of an expandable list the area runs from x = 20 to 39, otherwise
            // from 4 to 23. That is a little wider than the 16 pixels of the painted box.
            const qint64 left = kTriangleLeft + (column == 0 && mAllowExpandableRows ? kTriangleRoom : 0);
            if (cellX >= left && cellX < left + 20) {
                // The qualified name calls this class's own setter even if a subclass has one of
                // the same name; CellAction then reports the change.
                SidebarListboxBase::SetCellCheckBoxValueAt(row, column, !CellCheckBoxValueAt(row, column));
                CellAction(row, column);
                return;
            }
        }
    }
    // A plain press on one of several selected rows leaves the selection as
    // it is until the release, so that the rows can be dragged together.
    const bool keepSelection = row >= 0 && mRowSelectionType == 1 && mSelectedCount > 1
                               && !(mModifiers & (Qt::ControlModifier | Qt::ShiftModifier))
                               && mModel->Row(int(row)).Selected;
    if (keepSelection) {
        mPendingSelectRow = row;
    } else {
        SelectFromClick(row, mModifiers);
    }
    // Set just for presses that got as far as the selection, since mouseMoveEvent starts a row
    // drag from this row.
    mPressRow = row;
    mPressPoint = event->position().toPoint();
}

void SidebarListboxBase::mouseMoveEvent(QMouseEvent* event)
{
    mModifiers = event->modifiers();
    const qint64 x = qint64(event->position().x());
    const qint64 y = qint64(event->position().y());
    if (mPressClaimed && (event->buttons() & Qt::LeftButton)) {
        MouseDrag(x, y);
        return;
    }
    // A drag starts once the pointer has gone the platform's drag distance from the press, so a
    // slightly shaky click stays a click.
    if ((event->buttons() & Qt::LeftButton) && mPressRow >= 0 && mAllowRowDragging
        && (event->position().toPoint() - mPressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        const qint64 row = mPressRow;
        // Cleared before the drag because StartRowDrag does not return until it is over. Dropping
        // the pending selection keeps all the dragged rows selected.
        mPressRow = -1;
        mPendingSelectRow = -1;
        StartRowDrag(row);
        return;
    }
    if (event->buttons() == Qt::NoButton) {
        MouseMove(x, y);
    }
}

void SidebarListboxBase::mouseReleaseEvent(QMouseEvent* event)
{
    mModifiers = event->modifiers();
    mPressRow = -1;
    // No drag came of the press, so the plain click now reduces the selection to its row. The row
    // is checked again because the list may have become shorter since the press.
    if (mPendingSelectRow >= 0) {
        const qint64 row = mPendingSelectRow;
        mPendingSelectRow = -1;
        if (row < RowCount()) {
            SelectFromClick(row, Qt::NoModifier);
        }
    }
    if (mPressClaimed) {
        // Cleared before the hook runs, so MouseUp already sees the press as finished.
        mPressClaimed = false;
        MouseUp(qint64(event->position().x()), qint64(event->position().y()));
    }
}

// Qt sends this event in place of the second press, so it is first handled as a press and then
// reported as a double one.
void SidebarListboxBase::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        DoublePressed();
    }
}

void SidebarListboxBase::wheelEvent(QWheelEvent* event)
{
    mModifiers = event->modifiers();
    // Whole rows, as a wheel notch scrolls; a touchpad's small steps add up.
    const double lines = QApplication::wheelScrollLines();
    // A notch is 120 units. At three lines a notch, a step of -20 adds half a row: the first one
    // scrolls nothing, the second makes a whole row. The cast cuts towards zero, so both
    // directions keep their remainder.
    mWheelRemainder += -event->angleDelta().y() / 120.0 * lines;
    mWheelRemainderX += -event->angleDelta().x() / 120.0 * lines;
    const qint64 deltaY = qint64(mWheelRemainder);
    const qint64 deltaX = qint64(mWheelRemainderX);
    mWheelRemainder -= double(deltaY);
    mWheelRemainderX -= double(deltaX);
    if (deltaX == 0 && deltaY == 0) {
        event->accept();
        return;
    }
    const qint64 x = qint64(event->position().x());
    const qint64 y = qint64(event->position().y());
    if (MouseWheel(x, y, deltaX, deltaY)) {
        event->accept();
        return;
    }
    QTreeView::wheelEvent(event);
}

void SidebarListboxBase::focusInEvent(QFocusEvent* event)
{
    QTreeView::focusInEvent(event);
    FocusReceived();
    viewport()->update();
}

void SidebarListboxBase::focusOutEvent(QFocusEvent* event)
{
    QTreeView::focusOutEvent(event);
    FocusLost();
    viewport()->update();
}

void SidebarListboxBase::enterEvent(QEnterEvent* event)
{
    QTreeView::enterEvent(event);
    MouseEnter();
}

void SidebarListboxBase::leaveEvent(QEvent* event)
{
    QTreeView::leaveEvent(event);
    MouseExit();
}

void SidebarListboxBase::contextMenuEvent(QContextMenuEvent* event)
{
    const QPoint at = viewport()->mapFrom(this, event->pos());
    QMenu menu(this);
    // The menu opens if the hook agrees and has put something into it.
    if (ConstructContextualMenu(&menu, at.x(), at.y()) && !menu.isEmpty()) {
        menu.exec(event->globalPos());
    }
}

void SidebarListboxBase::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    // Opening comes with the first show only; hiding and showing the list again does not repeat
    // it.
    if (!mOpened) {
        mOpened = true;
        Opening();
    }
}

// The hook fills the data and may refuse, in which case the data is freed and nothing starts. exec
// returns when the drag has ended, and mDragSourceRow is valid just for that time. It is reset
// after a cancelled drag too, along with the drop line.
void SidebarListboxBase::StartRowDrag(qint64 row)
{
    auto mime = std::make_unique<QMimeData>();
    if (!DragRow(*mime, row)) {
        return;
    }
    mDragSourceRow = row;
    auto* drag = new QDrag(this);
    drag->setMimeData(mime.release());
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    mDragSourceRow = -1;
    mDropRow = -1;
    viewport()->update();
}

void SidebarListboxBase::SetAllowRowReordering(bool allow)
{
    mAllowRowReordering = allow;
    setAcceptDrops(allow);
    viewport()->setAcceptDrops(allow);
}

// Accepts a drag only if this list started it and reordering is allowed.
void SidebarListboxBase::dragEnterEvent(QDragEnterEvent* event)
{
    if (mAllowRowReordering && event->source() == this && mDragSourceRow >= 0) {
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void SidebarListboxBase::dragMoveEvent(QDragMoveEvent* event)
{
    if (!mAllowRowReordering || event->source() != this || mDragSourceRow < 0) {
        event->ignore();
        return;
    }
    const double y = event->position().y();
    // Rounds to the nearest gap between rows, not to a row. With rows 20 high and no scrolling, y
    // = 29 gives gap 1 and y = 31 gives gap 2. The row count itself stands for the place after the
    // last row.
    mDropRow = std::clamp<qint64>(ScrollPosition() + qint64(y / double(RowHeight()) + 0.5), 0, RowCount());
    viewport()->update();
    event->acceptProposedAction();
}

void SidebarListboxBase::dropEvent(QDropEvent* event)
{
    // Both places are copied first, as mDropRow is reset at once to take the drop line away even
    // if the drop is refused.
    const qint64 from = mDragSourceRow;
    const qint64 to = mDropRow;
    mDropRow = -1;
    viewport()->update();
    if (!mAllowRowReordering || event->source() != this || from < 0 || to < 0 || from >= RowCount()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // The parent is the nearest row above the new place that is shallower
    // than the dragged row.
    const int depth = mModel->Row(int(from)).Depth;
    qint64 parentRow = -1;
    for (qint64 r = std::min(to, RowCount()) - 1; r >= 0 && depth > 0; --r) {
        if (mModel->Row(int(r)).Depth < depth) {
            parentRow = r;
            break;
        }
    }
    if (DragReorderRows(to, parentRow)) {
        return;
    }
    // The row moves with all rows below it in the hierarchy. For a block from 3 to an end of 6,
    // the gaps 3 to 6 lie at its edges or inside it, so nothing would change.
    const int end = BlockEnd(int(from));
    if (to >= from && to <= end) {
        return;
    }
    mModel->MoveRows(int(from), end - int(from), int(to));
    // The anchor is a row number and may point to another row after the move.
    mAnchorRow = -1;
    viewport()->update();
}
