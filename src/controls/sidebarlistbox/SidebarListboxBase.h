#pragma once

#include <QStringList>
#include <QTreeView>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QMimeData;
class SidebarListboxCellData;
class SidebarListboxData;
struct SidebarListboxBaseCell;
struct SidebarListboxBaseRow;
class SidebarListboxGraphics;
class SidebarListboxModel;

// The base list of the list box: rows of cells with their attributes,
// columns with headings, a selection, expandable rows, sorting, scrolling,
// row dragging and the events a list raises, on a tree view that paints every
// cell through the subclass. Rows are numbered as shown: rows under an
// expanded row follow it and exist only while it is expanded. Coordinates are
// those of the rows area, with (0, 0) at the top left of the first visible
// row. Operations on rows or cells that the list does not have raise
// OutOfBoundsException. Main thread only.
class SidebarListboxBase : public QTreeView {
    Q_OBJECT
public:
    explicit SidebarListboxBase(QWidget* parent = nullptr);
    ~SidebarListboxBase() override;

    // Rows.
    qint64 RowCount() const;
    qint64 LastAddedRowIndex() const { return mLastAddedRowIndex; }
    // A row at the end with the texts in its columns; while a row is being
    // expanded, at the end of that row's block, one level deeper.
    virtual void AddRow(const QStringList& texts);
    // A row at row (0 ... RowCount) at the given depth.
    virtual void AddRowAt(qint64 row, const QString& text, qint64 indent);
    virtual void AddExpandableRow(const QString& text);
    void AddExpandableRowAt(qint64 row, const QString& text, qint64 indent);
    // Removes the row and the rows shown under it.
    void RemoveRowAt(qint64 row);
    virtual void RemoveAllRows();

    // Cells. Columns 0 ... 64 hold texts whatever the column count.
    QString CellTextAt(qint64 row, qint64 column) const;
    void SetCellTextAt(qint64 row, qint64 column, const QString& text);
    bool CellBoldAt(qint64 row, qint64 column) const;
    void SetCellBoldAt(qint64 row, qint64 column, bool value);
    bool CellItalicAt(qint64 row, qint64 column) const;
    void SetCellItalicAt(qint64 row, qint64 column, bool value);
    bool CellUnderlineAt(qint64 row, qint64 column) const;
    void SetCellUnderlineAt(qint64 row, qint64 column, bool value);
    bool CellCheckBoxValueAt(qint64 row, qint64 column) const;
    virtual void SetCellCheckBoxValueAt(qint64 row, qint64 column, bool value);
    // 0 default, 1 normal, 2 check box, 3 text field, 4 text area.
    qint64 CellTypeAt(qint64 row, qint64 column) const;
    void SetCellTypeAt(qint64 row, qint64 column, qint64 type);
    // 0 the column's, 1 left, 2 centre, 3 right, 4 decimal.
    qint64 CellAlignmentAt(qint64 row, qint64 column) const;
    void SetCellAlignmentAt(qint64 row, qint64 column, qint64 alignment);
    qint64 CellAlignmentOffsetAt(qint64 row, qint64 column) const;
    void SetCellAlignmentOffsetAt(qint64 row, qint64 column, qint64 offset);
    // Opens an editor on a text-field or text-area cell.
    void EditCellAt(qint64 row, qint64 column);

    // What a row carries for the list box: its row object, its cell objects
    // and its header flag. They move with their row.
    std::shared_ptr<SidebarListboxData> RowObjectAt(qint64 row) const;
    void SetRowObjectAt(qint64 row, std::shared_ptr<SidebarListboxData> object);
    std::shared_ptr<SidebarListboxCellData> CellObjectAt(qint64 row, qint64 column) const;
    void SetCellObjectAt(qint64 row, qint64 column, std::shared_ptr<SidebarListboxCellData> object);
    bool RowHeaderFlagAt(qint64 row) const;
    void SetRowHeaderFlagAt(qint64 row, bool value);

    // Expansion.
    bool AllowExpandableRows() const { return mAllowExpandableRows; }
    void SetAllowExpandableRows(bool allow);
    bool RowIsExpandableAt(qint64 row) const;
    bool RowExpandedAt(qint64 row) const;
    // Expanding raises RowExpanded, in which rows added go under the row;
    // collapsing removes them and raises RowCollapsed.
    void SetRowExpandedAt(qint64 row, bool expanded);
    qint64 RowDepthAt(qint64 row) const;

    // Selection. Type 0 selects one row, 1 several.
    qint64 SelectedRowIndex() const;
    virtual void SetSelectedRowIndex(qint64 row);
    bool RowSelectedAt(qint64 row) const;
    void SetRowSelectedAt(qint64 row, bool selected);
    qint64 SelectedRowCount() const { return mSelectedCount; }
    qint64 RowSelectionType() const { return mRowSelectionType; }
    void SetRowSelectionType(qint64 type);
    bool RequiresSelection() const { return mRequiresSelection; }
    void SetRequiresSelection(bool value) { mRequiresSelection = value; }

    // Columns and headings.
    qint64 ColumnCount() const;
    virtual void SetColumnCount(qint64 count);
    qint64 ColumnWidthActual(qint64 column) const;
    void SetColumnWidthActual(qint64 column, qint64 width);
    // -1 when the column has no minimum.
    qint64 ColumnMinWidthActual(qint64 column) const;
    void SetColumnMinWidthActual(qint64 column, qint64 width);
    bool ColumnUserResizable(qint64 column) const;
    void SetColumnUserResizable(qint64 column, bool value);
    qint64 ColumnAlignmentAt(qint64 column) const;
    void SetColumnAlignmentAt(qint64 column, qint64 alignment);
    QString HeaderAt(qint64 column) const;
    void SetHeaderAt(qint64 column, const QString& text);
    bool HasHeader() const;
    void SetHasHeader(bool value);
    // Every column's width, as "120,40".
    QString ColumnWidths() const;
    void SetColumnWidths(const QString& widths);
    bool AllowResizableColumns() const { return mAllowResizableColumns; }
    void SetAllowResizableColumns(bool allow);
    bool HasHorizontalScrollbar() const;
    void SetHasHorizontalScrollbar(bool value);

    // Sorting. The heading index is the column whose heading shows the
    // sort; the sorting column the one Sort orders by (-1 for none).
    qint64 HeadingIndex() const { return mHeadingIndex; }
    virtual void SetHeadingIndex(qint64 column);
    qint64 SortingColumn() const { return mSortingColumn; }
    virtual void SetSortingColumn(qint64 column);
    // 1 ascending, -1 descending.
    void SetColumnSortDirectionAt(qint64 column, qint64 direction);
    // Acts as a press on the heading: sorts by the column, or turns the
    // order round when it is already the sorting column.
    virtual void PressHeader(qint64 column);
    // Orders the rows by the sorting column, each row's block staying under
    // it. Rows are compared through RowComparison, else by their texts. The
    // merge keeps rows that compare equal in their order and copes with
    // answers that contradict each other.
    void Sort();

    // Scrolling. Positions are held within what the rows allow.
    qint64 ScrollPosition() const;
    void SetScrollPosition(qint64 row);
    qint64 ScrollPositionX() const;
    void SetScrollPositionX(qint64 x);
    // -1 below the last row or outside the rows area.
    qint64 RowFromXY(qint64 x, qint64 y) const;
    qint64 ColumnFromXY(qint64 x, qint64 y) const;
    qint64 DefaultRowHeight() const { return mDefaultRowHeight; }
    void SetDefaultRowHeight(qint64 height);
    // The height rows are shown at, at least 1.
    qint64 RowHeight() const;

    // Looks and dragging.
    QString FontName() const;
    double FontSize() const;
    virtual void SetFontSize(double size);
    bool AllowRowDragging() const { return mAllowRowDragging; }
    void SetAllowRowDragging(bool allow) { mAllowRowDragging = allow; }
    bool AllowRowReordering() const { return mAllowRowReordering; }
    void SetAllowRowReordering(bool allow);
    // The window is the active one.
    virtual bool Active() const;
    // A repaint of the whole list, at once or at the next turn of the loop.
    void Refresh(bool immediately = false);
    // A repaint of one cell; -1 stands for every row or every column.
    void RefreshCell(qint64 row, qint64 column);

    // The modifier keys of the input event being handled (or the last one).
    Qt::KeyboardModifiers AsyncModifiers() const { return mModifiers; }

    // Paints one cell of row (which may lie past the last row) into rect.
    void PaintCellAt(QPainter* painter, const QRect& rect, qint64 row, qint64 column);

public slots:
    void selectAll() override;

protected:
    // The list's events. The defaults do nothing, and a false answer lets the
    // list do its own handling.
    virtual bool PaintCellBackground(SidebarListboxGraphics& g, qint64 row, qint64 column);
    virtual bool PaintCellText(SidebarListboxGraphics& g, qint64 row, qint64 column, qint64 x, qint64 y);
    virtual bool KeyDown(const QString& key);
    virtual void KeyUp(const QString& key);
    // An arrow key (Qt::Key_Left, _Right, _Up or _Down): arrows have no text.
    virtual bool ArrowKeyDown(Qt::Key key);
    virtual bool MouseDown(qint64 x, qint64 y);
    virtual void MouseDrag(qint64 x, qint64 y);
    virtual void MouseUp(qint64 x, qint64 y);
    virtual void MouseMove(qint64 x, qint64 y);
    virtual void MouseEnter();
    virtual void MouseExit();
    virtual bool MouseWheel(qint64 x, qint64 y, qint64 deltaX, qint64 deltaY);
    virtual bool CellPressed(qint64 row, qint64 column, qint64 x, qint64 y);
    virtual void CellAction(qint64 row, qint64 column);
    virtual bool DoublePressed();
    virtual bool DragRow(QMimeData& drag, qint64 row);
    virtual bool DragReorderRows(qint64 newPosition, qint64 parentRow);
    virtual void RowExpanded(qint64 row);
    virtual void RowCollapsed(qint64 row);
    virtual bool RowComparison(qint64 row1, qint64 row2, qint64 column, qint64& result);
    // What a row sorts by when the comparison of two rows depends on each
    // row's own cell alone: its text, and its number where the text reads as
    // one (two rows compare by number when either does).
    struct SortKey {
        QString Text;
        bool Numeric = false;
        double Number = 0.0;
    };
    // Every row's key for a sort by the column, read once before the sort;
    // empty when rows are compared two at a time through RowComparison.
    virtual std::vector<SortKey> SortKeys(qint64 column);
    virtual bool HeaderPressed(qint64 column);
    virtual bool ConstructContextualMenu(QMenu* base, qint64 x, qint64 y);
    virtual void FocusReceived();
    virtual void FocusLost();
    virtual void SelectionChanged();
    virtual void Opening();
    virtual void MenuBarSelected();
    // The room left of a first-column cell's disclosure triangle.
    virtual qint64 DisclosureIndent(qint64 row) const;

    // The rows area's position of row's top edge.
    qint64 RowTop(qint64 row) const;
    // Throws OutOfBoundsException unless 0 <= row < RowCount.
    void NeedRow(qint64 row) const;
    void NeedCell(qint64 row, qint64 column) const;

    void paintEvent(QPaintEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

public:
    void keyboardSearch(const QString& search) override;

private:
    friend class SidebarListboxDelegate;

    // Paints a row's cells in their columns' order, passing over hidden ones
    // and those out of sight, then the table's background past the last.
    void PaintRowCells(QPainter* painter, int top,
                       const std::function<void(int column, const QRect& rect)>& paintCell) const;
    SidebarListboxBaseRow& RowRef(qint64 row) const;
    // Both throw as NeedCell does. A row holds no cell where none was set
    // yet: reading gives null, changing makes it.
    const SidebarListboxBaseCell* CellToRead(qint64 row, qint64 column) const;
    SidebarListboxBaseCell& CellToChange(qint64 row, qint64 column);
    int InsertRowAt(int row, int depth);
    // The row number just after row's block of rows shown under it.
    int BlockEnd(int row) const;
    bool SetSelectedQuietly(qint64 row, bool selected);
    bool ClearSelectionQuietly(qint64 except = -1);
    void NotifySelectionChanged();
    int IndexOfRow(const SidebarListboxBaseRow* row) const;
    qint64 CountSelected(int from, int to) const;
    void SelectFromClick(qint64 row, Qt::KeyboardModifiers modifiers);
    void StartRowDrag(qint64 row);
    void SortBlock(std::vector<int>& order, size_t begin, size_t end, int column, int direction);
    int CompareRows(int row1, int row2, int column);
    void HeaderClicked(int column);
    void UpdateSortIndicator();
    QString KeyText(const QKeyEvent* event) const;

    SidebarListboxModel* mModel;
    qint64 mLastAddedRowIndex = -1;
    qint64 mSelectedCount = 0;
    qint64 mRowSelectionType = 0;
    bool mRequiresSelection = false;
    qint64 mAnchorRow = -1;
    qint64 mDefaultRowHeight = 22;
    qint64 mHeadingIndex = -1;
    qint64 mSortingColumn = -1;
    // Filled for the length of a sort.
    std::vector<SortKey> mSortKeys;
    bool mAllowExpandableRows = false;
    bool mAllowRowDragging = false;
    bool mAllowRowReordering = false;
    bool mAllowResizableColumns = true;
    bool mOpened = false;
    bool mPressClaimed = false;
    bool mMouseWithin = false;
    qint64 mPressRow = -1;
    // The row a press left selected with the others, selected alone at the
    // release unless a drag began.
    qint64 mPendingSelectRow = -1;
    QPoint mPressPoint;
    double mWheelRemainder = 0;
    double mWheelRemainderX = 0;
    qint64 mDropRow = -1;
    qint64 mDragSourceRow = -1;
    double mFontSize = 0;
    bool mAdjustingSection = false;
    Qt::KeyboardModifiers mModifiers;
    // Rows being expanded, innermost last; rows added then go under it.
    std::vector<const SidebarListboxBaseRow*> mExpanding;
    struct ColumnState {
        qint64 MinWidth = -1;
        qint64 Alignment = 0;
        qint64 SortDirection = 1;
        bool UserResizable = true;
    };
    std::vector<ColumnState> mColumns;
};
