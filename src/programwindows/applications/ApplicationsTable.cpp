/*
 * A table whose rows carry catalog entries and which passes clicks, keys, drops and menu choices
 * to callbacks instead of changing the data itself. ResetRowsWithTags sets the row count and the
 * entries, after which the cell setters fill the rows; mRowTags must stay parallel to the rows
 * throughout. Column identifiers resolve to visual positions, which the cell setters convert to
 * logical ones because the headers can be dragged. A drop of own rows becomes a gap through GapAt
 * and reaches the owner through DragReorderRows.
 */
#include "programwindows/applications/ApplicationsTable.h"

#include "controls/MenuBarLookup.h"
#include "foundation/PlainText.h"
#include "programwindows/applications/ApplicationsTableDelegate.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

ApplicationsTable::ApplicationsTable(QWidget* parent)
    : SidebarTable(parent)
{
    // setItemDelegate does not delete the delegate it replaces, so the old one is kept at hand and
    // deleted once the view no longer uses it.
    QAbstractItemDelegate* plain = itemDelegate();
    setItemDelegate(new ApplicationsTableDelegate(this));
    delete plain;
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
    setDefaultDropAction(Qt::MoveAction);
    // Rows cannot be dragged until SetAllowRowReordering permits it; drops from elsewhere are
    // accepted regardless.
    setDragEnabled(false);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(24);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setFixedHeight(24);
    // Sorting would move the cells but not mRowTags, and rows would then answer with the wrong
    // entry.
    setSortingEnabled(false);
}

// Checks both the tag list and the row count, since the two differ for a moment during a reset;
// anything outside either gives null.
ApplicationEntryRef ApplicationsTable::RowTagAt(int row) const
{
    return row >= 0 && row < mRowTags.size() && row < rowCount() ? mRowTags.at(row) : nullptr;
}

void ApplicationsTable::SetRowTagAt(int row, const ApplicationEntryRef& entry)
{
    if (row >= 0 && row < mRowTags.size()) {
        mRowTags[row] = entry;
    }
}

// Reuses rows where it can. Going from three rows to five compares the first three and adds two
// blank ones; going the other way drops the surplus rows with their cells.
void ApplicationsTable::ResetRowsWithTags(const ApplicationEntryList& entries)
{
    clearSelection();
    ClearRowMarks();
    // A row that turns into a separator or back starts empty; the others
    // keep their cells for the reload to set again.
    const int kept = std::min(rowCount(), static_cast<int>(entries.size()));
    for (int row = 0; row < kept; ++row) {
        const ApplicationEntryRef before = RowTagAt(row);
        if (!before || !entries.at(row) || before->IsSeparator != entries.at(row)->IsSeparator) {
            EmptyRow(row);
        }
    }
    setRowCount(static_cast<int>(entries.size()));
    // Replaced last, because the loop above compares the new entries with the old tags.
    mRowTags = entries;
}

void ApplicationsTable::EmptyRow(int row)
{
    for (int column = 0; column < columnCount(); ++column) {
        // takeItem hands the cell over to the caller, so it has to be deleted here; an empty cell
        // gives null, which delete ignores.
        delete takeItem(row, column);
    }
    // Puts back the default height, so a height set for the row's earlier kind does not linger.
    setRowHeight(row, verticalHeader()->defaultSectionSize());
}

// Only the icon column's cell holds the picture. A call for that column updates or creates the
// cell with its picture; a call for another column sets the text there and leaves the picture to
// SetRowPictureRetina.
void ApplicationsTable::SetNewCell(int row, const QString& identifier, const QString& text, const QString& tooltip,
                                   const std::shared_ptr<DualPicture>& picture)
{
    const qint64 column = ColumnForIdentifier(identifier);
    if (row < 0 || row >= rowCount() || column < 0) {
        return;
    }
    qint64 iconColumn = ColumnForIdentifier(IconColumnIdentifier());
    if (iconColumn < 0) {
        // Without a column of that identifier, the first visible position carries the picture.
        iconColumn = 0;
    }
    // If the first column has been dragged to third place, its position is 2 and logicalIndex(2)
    // gives 0, the index item() and setItem() expect.
    const int logical = horizontalHeader()->logicalIndex(static_cast<int>(column));
    QTableWidgetItem* kept = item(row, logical);
    if (kept && iconColumn == column) {
        // A row a reload keeps: each part is set only where it changed.
        kept->setText(text);
        kept->setToolTip(PlainText::ToolTip(tooltip));
        SetCellPicture(row, column, picture);
        return;
    }
    if (kept || iconColumn != column) {
        SetCellTextAndToolTip(row, identifier, text, tooltip);
        SetRowPictureRetina(row, picture);
        return;
    }
    // Only a missing cell in the icon column gets this far. It is filled before setItem, so the
    // table sees one finished cell instead of several changes.
    auto* cell = new QTableWidgetItem(text);
    cell->setToolTip(PlainText::ToolTip(tooltip));
    PutPicture(cell, picture);
    setItem(row, logical, cell);
}

void ApplicationsTable::SetCellTextAndToolTip(int row, const QString& identifier, const QString& text,
                                              const QString& tooltip)
{
    const qint64 column = ColumnForIdentifier(identifier);
    if (row < 0 || row >= rowCount() || column < 0) {
        return;
    }
    const int logical = horizontalHeader()->logicalIndex(static_cast<int>(column));
    if (QTableWidgetItem* cell = item(row, logical)) {
        cell->setText(text);
        cell->setToolTip(PlainText::ToolTip(tooltip));
        return;
    }
    // Filled before it joins the table, as a reload makes every cell anew.
    auto* cell = new QTableWidgetItem(text);
    cell->setToolTip(PlainText::ToolTip(tooltip));
    setItem(row, logical, cell);
}

// The flag is needed besides setDragEnabled because AcceptsDrag and startDrag consult it too.
void ApplicationsTable::SetAllowRowReordering(bool allow)
{
    mAllowReordering = allow;
    setDragEnabled(allow);
}

// The topmost selected row, since the indexes come in ascending order; -1 when there is none.
int ApplicationsTable::SelectedRowIndex() const
{
    const QList<int> rows = SelectedRowIndexes();
    return rows.isEmpty() ? -1 : rows.first();
}

bool ApplicationsTable::RowSelectedAt(int row) const
{
    // isRowSelected holds only when the whole row is selected, not just a cell of it.
    return row >= 0 && row < rowCount() && selectionModel()->isRowSelected(row, QModelIndex());
}

void ApplicationsTable::SetRowSelected(int row, bool selected)
{
    if (row < 0 || row >= rowCount() || columnCount() == 0) {
        return;
    }
    // Adds or removes this one row and leaves the rest of the selection alone. The Rows flag
    // widens the index to the full row, and the column check above guarantees that index is valid.
    selectionModel()->select(model()->index(row, 0),
                             (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                 | QItemSelectionModel::Rows);
}

// Walks the rows from the top, so the order does not depend on the order in which they were
// selected.
QList<int> ApplicationsTable::SelectedRowIndexes() const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        if (RowSelectedAt(row)) {
            rows.append(row);
        }
    }
    return rows;
}

bool ApplicationsTable::DragReorderRows(qint64 gap)
{
    return OnDragReorderRows ? OnDragReorderRows(gap, -1) : false;
}

// The table's own rows are welcome only while reordering is allowed; a drag from anywhere else
// must carry URLs.
bool ApplicationsTable::AcceptsDrag(const QDropEvent* event) const
{
    if (event->source() == this) {
        return mAllowReordering;
    }
    return event->mimeData() && event->mimeData()->hasUrls();
}

// Turns a point into a gap from 0 to rowCount(). A row covering y 48 to 71 has its centre at 59,
// so y 59 gives the gap above it and y 60 the one below.
qint64 ApplicationsTable::GapAt(const QPoint& viewportPoint) const
{
    const int row = rowAt(viewportPoint.y());
    if (row < 0) {
        // No row lies there: above the viewport means the first gap, below the last row the final
        // one.
        return viewportPoint.y() < 0 ? 0 : rowCount();
    }
    const QRect rect = visualRect(model()->index(row, 0));
    return viewportPoint.y() > rect.center().y() ? row + 1 : row;
}

void ApplicationsTable::dragEnterEvent(QDragEnterEvent* event)
{
    if (!AcceptsDrag(event)) {
        event->ignore();
        return;
    }
    SidebarTable::dragEnterEvent(event);
    // Accepted after the base class has run, so that its own verdict on the data does not stand.
    event->acceptProposedAction();
}

void ApplicationsTable::dragMoveEvent(QDragMoveEvent* event)
{
    if (!AcceptsDrag(event)) {
        event->ignore();
        return;
    }
    SidebarTable::dragMoveEvent(event);
    event->acceptProposedAction();
}

void ApplicationsTable::dropEvent(QDropEvent* event)
{
    // The table never moves or takes rows itself.
    const bool own = event->source() == this;
    if (!AcceptsDrag(event)) {
        event->ignore();
        return;
    }
    // After a drag that ends as a move, Qt's item view removes the dragged rows from the source.
    // Reporting IgnoreAction prevents that, while accept() still marks the drop as handled.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    // The base dropEvent is not called, so the dragging state is ended here and the viewport
    // repainted to clear the drop indicator.
    setState(QAbstractItemView::NoState);
    viewport()->update();
    if (own) {
        DragReorderRows(GapAt(event->position().toPoint()));
    } else if (OnDropObject) {
        OnDropObject(event->mimeData());
    }
}

void ApplicationsTable::startDrag(Qt::DropActions supportedActions)
{
    if (mAllowReordering) {
        SidebarTable::startDrag(supportedActions);
    }
}

void ApplicationsTable::mousePressEvent(QMouseEvent* event)
{
    // Called before the base class handles the press, so the callback still sees the selection as
    // it was before the click.
    if (OnMouseDown) {
        const QPoint point = event->position().toPoint();
        OnMouseDown(point.x(), point.y(), event->button() == Qt::RightButton);
    }
    SidebarTable::mousePressEvent(event);
}

void ApplicationsTable::mouseDoubleClickEvent(QMouseEvent* event)
{
    SidebarTable::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && OnDoublePressed) {
        OnDoublePressed();
    }
}

// Gives the callback one string per key: character 8 for Backspace, 127 for Delete, "ctrl+up" or
// "ctrl+down" for a move, otherwise the typed text. Returning true keeps the key from the table's
// own handling.
void ApplicationsTable::keyPressEvent(QKeyEvent* event)
{
    QString key = event->text();
    if (event->key() == Qt::Key_Backspace) {
        key = QString(QChar(8));
    } else if (event->key() == Qt::Key_Delete) {
        key = QString(QChar(127));
    } else if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
               && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        key = event->key() == Qt::Key_Up ? QStringLiteral("ctrl+up") : QStringLiteral("ctrl+down");
    }
    if (OnKeyDown && OnKeyDown(key)) {
        event->accept();
        return;
    }
    SidebarTable::keyPressEvent(event);
}

void ApplicationsTable::contextMenuEvent(QContextMenuEvent* event)
{
    ShowContextMenuAt(event->pos());
    event->accept();
}

// Blocks in exec until the menu closes. The construct callback can refuse the menu by returning
// false, and ContextMenuBuilt fires while the menu can still be altered.
void ApplicationsTable::ShowContextMenuAt(const QPoint& viewportPoint)
{
    if (!OnConstructContextualMenu) {
        return;
    }
    QMenu menu(this);
    if (!OnConstructContextualMenu(&menu, viewportPoint.x(), viewportPoint.y())) {
        return;
    }
    emit ContextMenuBuilt(&menu);
    QAction* chosen = menu.exec(viewport()->mapToGlobal(viewportPoint));
    // Also called when the menu is dismissed, with a null action. The menu is local, so actions it
    // owns must not be kept beyond the callback.
    if (OnContextualMenuItemSelected) {
        OnContextualMenuItemSelected(chosen);
    }
}

// Copy needs a selected row, while Select All needs only a row to exist.
void ApplicationsTable::Event_MenuBarSelected()
{
    if (!SelectedRowIndexes().isEmpty()) {
        MenuBarLookup::Enable(QStringLiteral("EditCopy"));
    }
    if (rowCount() > 0) {
        MenuBarLookup::Enable(QStringLiteral("EditSelectAll"));
    }
}

bool ApplicationsTable::HandleMenuCommand(MenuCommand command)
{
    switch (command) {
    case MenuCommand::EditCopy:
        QApplication::clipboard()->setText(SelectedRowsText());
        return true;
    case MenuCommand::EditSelectAll:
        selectAll();
        return true;
    default:
        // False tells the caller that the command was not handled here.
        return false;
    }
}

// Tabs between cells and line feeds between rows, with none at the end, so spreadsheets can paste
// it as a grid. Rows come out from top to bottom.
QString ApplicationsTable::SelectedRowsText() const
{
    QStringList lines;
    for (int row : SelectedRowIndexes()) {
        QStringList cells;
        for (int column = 0; column < columnCount(); ++column) {
            cells.append(CellTextAt(row, column));
        }
        lines.append(cells.join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\n'));
}
