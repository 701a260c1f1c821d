#pragma once

#include "catalog/ApplicationEntry.h"
#include "controls/MenuCommandTarget.h"
#include "controls/table/SidebarTable.h"

#include <functional>

class QMenu;
class QMimeData;

// The table of the Menu Items window's two lists: the program's table with
// the events the window answers. Rows dragged within the table are never
// moved by the table itself: the window hears the gap they were dropped at
// (0 above the first row, the row count below the last) and reloads. Files
// and folders dropped from outside, double clicks, keys, presses and the
// context menu reach the window's handlers. Main thread only.
class ApplicationsTable : public SidebarTable, public MenuCommandTarget {
    Q_OBJECT
public:
    explicit ApplicationsTable(QWidget* parent = nullptr);

    // Whether rows can be dragged to a new place.
    void SetAllowRowReordering(bool allow);
    bool AllowRowReordering() const { return mAllowReordering; }

    ApplicationEntryRef RowTagAt(int row) const;
    void SetRowTagAt(int row, const ApplicationEntryRef& entry);
    // Gives the table one row per entry, carrying it, with nothing selected.
    // Rows that stay keep their cells, for a reload to set again: a cell
    // set to what it holds is left alone, so a list that has not changed
    // costs no new cells and the view hears of nothing. A row that becomes
    // a separator, or stops being one, is emptied.
    void ResetRowsWithTags(const ApplicationEntryList& entries);
    // Sets a cell to the text and tooltip, and to the picture when the
    // column is the icon column: an empty cell is filled before the view
    // hears of it, a kept one changes only in what differs.
    void SetNewCell(int row, const QString& identifier, const QString& text, const QString& tooltip,
                    const std::shared_ptr<DualPicture>& picture);
    void SetCellTextAndToolTip(int row, const QString& identifier, const QString& text, const QString& tooltip);

    // The index of the one selected row, else the first selected; -1 for none.
    int SelectedRowIndex() const;
    bool RowSelectedAt(int row) const;
    void SetRowSelected(int row, bool selected);
    QList<int> SelectedRowIndexes() const;

    // ---- Events the window answers -------------------------------------------
    // (gap, parent row) -> true when the window dealt with the drag.
    std::function<bool(qint64, qint64)> OnDragReorderRows;
    // Files dropped on the table, on a row or between rows.
    std::function<void(const QMimeData*)> OnDropObject;
    std::function<void()> OnDoublePressed;
    // Backspace is "\b", forward Delete "\x7f", Ctrl+Up and Ctrl+Down are
    // "ctrl+up" and "ctrl+down"; true consumes the key.
    std::function<bool(const QString&)> OnKeyDown;
    // (x, y, contextual click) before the table's own handling.
    std::function<void(int, int, bool)> OnMouseDown;
    // (menu to fill, x, y) -> true shows it.
    std::function<bool(QMenu*, int, int)> OnConstructContextualMenu;
    // The chosen item of that menu, or null when none was chosen.
    std::function<bool(QAction*)> OnContextualMenuItemSelected;

    // As if the rows were dropped at the gap; what a drag ends in.
    bool DragReorderRows(qint64 gap);
    // Builds and shows the context menu for a point in the table's viewport,
    // as a right click there does.
    void ShowContextMenuAt(const QPoint& viewportPoint);

    // ---- Edit menu ----------------------------------------------------------------
    // Copy (the selected rows' texts, a tab between cells) and Select All.
    Q_INVOKABLE void Event_MenuBarSelected();
    bool HandleMenuCommand(MenuCommand command) override;
    QString SelectedRowsText() const;

signals:
    // Emitted with every menu the table shows, before it opens (tests close it).
    void ContextMenuBuilt(QMenu* menu);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void EmptyRow(int row);
    bool AcceptsDrag(const QDropEvent* event) const;
    qint64 GapAt(const QPoint& viewportPoint) const;

    bool mAllowReordering = false;
    QList<ApplicationEntryRef> mRowTags;
};
