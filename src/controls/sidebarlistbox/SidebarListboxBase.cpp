/*
 * Holds the rows, cells and expansion state of a list on top of a Qt tree view whose own nesting
 * is switched off. The model keeps a flat run of rows, and Depth alone says what lies under a row:
 * its block is the deeper rows that directly follow it. Adding, removing and collapsing shift row
 * numbers, so they also correct the anchor row and, where rows go, the selected count. The cell
 * getters and setters pass through CellToRead or CellToChange, which check the bounds first.
 */
#include "controls/sidebarlistbox/SidebarListboxBase.h"

#include "controls/sidebarlistbox/SidebarListboxDelegate.h"
#include "controls/sidebarlistbox/SidebarListboxModel.h"
#include "foundation/OutOfBoundsException.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {

// Cells past the columns still hold texts, as far as this.
constexpr qint64 kLastStoredColumn = 64;

} // namespace

// Indentation, root decoration and item expansion are off because the rows are flat to Qt and
// nesting comes from Depth. Qt's selection and edit triggers are off too: the list counts its
// selected rows itself, and EditCellAt opens editors explicitly.
SidebarListboxBase::SidebarListboxBase(QWidget* parent)
    : QTreeView(parent)
    , mModel(new SidebarListboxModel(this))
{
    setModel(mModel);
    setItemDelegate(new SidebarListboxDelegate(this));
    setRootIsDecorated(false);
    setIndentation(0);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    // Lets the view skip measuring each row, which holds only while all rows share one height.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAllColumnsShowFocus(false);
    setMouseTracking(true);
    setHeaderHidden(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setMinimumSectionSize(1);
    header()->setDefaultSectionSize(100);
    mColumns.resize(1);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { HeaderClicked(column); });
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // A drag of the heading stops at the column's own minimum.
        const qint64 minimum = column < int(mColumns.size()) ? mColumns[size_t(column)].MinWidth : -1;
        // resizeSection raises sectionResized again from inside this handler, and the flag makes
        // that nested call do nothing. With a minimum of 50, a drag to 30 is set back to 50; a
        // minimum of -1 leaves the size alone.
        if (!mAdjustingSection && minimum > 0 && size < minimum) {
            mAdjustingSection = true;
            header()->resizeSection(column, int(minimum));
            mAdjustingSection = false;
        }
    });
    connect(mModel, &SidebarListboxModel::CellEdited, this, [this](int row, int column) { CellAction(row, column); });
}

SidebarListboxBase::~SidebarListboxBase() = default;

void SidebarListboxBase::NeedRow(qint64 row) const
{
    if (row < 0 || row >= RowCount()) {
        throw OutOfBoundsException(QStringLiteral("The list has no row %1.").arg(row));
    }
}

// The column limit follows storage as well as the visible columns: with 3 columns, 64 passes and
// 65 throws, while with 100 columns the last one allowed is 99.
void SidebarListboxBase::NeedCell(qint64 row, qint64 column) const
{
    NeedRow(row);
    if (column < 0 || column > std::max(kLastStoredColumn, ColumnCount() - 1)) {
        throw OutOfBoundsException(QStringLiteral("The list has no column %1.").arg(column));
    }
}

const SidebarListboxBaseCell* SidebarListboxBase::CellToRead(qint64 row, qint64 column) const
{
    NeedCell(row, column);
    return mModel->Row(int(row)).CellOrNull(int(column));
}

SidebarListboxBaseCell& SidebarListboxBase::CellToChange(qint64 row, qint64 column)
{
    NeedCell(row, column);
    return mModel->Row(int(row)).Cell(int(column));
}

// Const, yet it hands out a row that can be changed, since mModel is a pointer; const getters and
// setters share it.
SidebarListboxBaseRow& SidebarListboxBase::RowRef(qint64 row) const
{
    NeedRow(row);
    return mModel->Row(int(row));
}

qint64 SidebarListboxBase::RowCount() const
{
    return mModel->RowCount();
}

// Searches by address because a row's number may shift while it is being expanded. Gives -1 when
// the row is no longer in the model.
int SidebarListboxBase::IndexOfRow(const SidebarListboxBaseRow* row) const
{
    for (int i = 0; i < mModel->RowCount(); ++i) {
        if (&mModel->Row(i) == row) {
            return i;
        }
    }
    return -1;
}

// The row must exist, as nothing is checked here. For depths 0, 1, 2, 1, 0 the block of row 0 ends
// at 4 and that of row 1 at 3; a row with nothing under it gives row + 1.
int SidebarListboxBase::BlockEnd(int row) const
{
    const int depth = mModel->Row(row).Depth;
    int end = row + 1;
    while (end < mModel->RowCount() && mModel->Row(end).Depth > depth) {
        ++end;
    }
    return end;
}

// Counts in the half-open range from ... to - 1, and skips the walk when nothing is selected.
qint64 SidebarListboxBase::CountSelected(int from, int to) const
{
    if (mSelectedCount == 0) {
        return 0;
    }
    qint64 count = 0;
    for (int i = from; i < to; ++i) {
        count += mModel->Row(i).Selected ? 1 : 0;
    }
    return count;
}

// The caller checks the range. An anchor at or below the new row moves down with its row:
// inserting at 3 turns anchor 5 into 6. A negative depth becomes 0.
int SidebarListboxBase::InsertRowAt(int row, int depth)
{
    SidebarListboxBaseRow& fresh = mModel->InsertRow(row);
    fresh.Depth = std::max(0, depth);
    mLastAddedRowIndex = row;
    if (mAnchorRow >= row) {
        ++mAnchorRow;
    }
    return row;
}

void SidebarListboxBase::AddRow(const QStringList& texts)
{
    int at = mModel->RowCount();
    int depth = 0;
    // The innermost expanding row takes the new one at the end of its block, so rows added in turn
    // keep their order. If that row has been removed meanwhile, the new row goes to the end of the
    // list at depth 0.
    if (!mExpanding.empty()) {
        const int parentRow = IndexOfRow(mExpanding.back());
        if (parentRow >= 0) {
            at = BlockEnd(parentRow);
            depth = mModel->Row(parentRow).Depth + 1;
        }
    }
    InsertRowAt(at, depth);
    SidebarListboxBaseRow& row = mModel->Row(at);
    // Texts past column 64 are dropped, so 70 texts fill 65 cells.
    const qsizetype count = std::min<qsizetype>(texts.size(), kLastStoredColumn + 1);
    for (qsizetype i = 0; i < count; ++i) {
        row.Cell(int(i)).Text = texts.at(i);
    }
}

void SidebarListboxBase::AddRowAt(qint64 row, const QString& text, qint64 indent)
{
    // Unlike in NeedRow, row may equal RowCount, which appends.
    if (row < 0 || row > RowCount()) {
        throw OutOfBoundsException(QStringLiteral("A row cannot go at %1.").arg(row));
    }
    InsertRowAt(int(row), int(indent));
    mModel->Row(int(row)).Cell(0).Text = text;
}

void SidebarListboxBase::AddExpandableRow(const QString& text)
{
    // The qualified call bypasses overrides of AddRow. It also sets mLastAddedRowIndex, which the
    // next line needs, as the row may have gone under an expanding row and not to the end.
    SidebarListboxBase::AddRow({text});
    mModel->Row(int(mLastAddedRowIndex)).Expandable = true;
}

void SidebarListboxBase::AddExpandableRowAt(qint64 row, const QString& text, qint64 indent)
{
    SidebarListboxBase::AddRowAt(row, text, indent);
    mModel->Row(int(row)).Expandable = true;
}

void SidebarListboxBase::RemoveRowAt(qint64 row)
{
    NeedRow(row);
    const int end = BlockEnd(int(row));
    // Must be counted before the rows go, since their Selected flags go with them.
    const qint64 selected = CountSelected(int(row), end);
    mModel->RemoveRows(int(row), end - int(row));
    // An anchor past the block moves up by the block's length: removing rows 3 to 5 (end 6) turns
    // anchor 9 into 6. An anchor inside the block is lost.
    if (mAnchorRow >= end) {
        mAnchorRow -= end - row;
    } else if (mAnchorRow >= row) {
        mAnchorRow = -1;
    }
    if (selected > 0) {
        mSelectedCount -= selected;
        NotifySelectionChanged();
    }
}

void SidebarListboxBase::RemoveAllRows()
{
    // Remembered up front so that the count and the row numbers are already reset when the
    // selection handler runs.
    const bool hadSelection = mSelectedCount > 0;
    mModel->RemoveAll();
    mSelectedCount = 0;
    mAnchorRow = -1;
    mLastAddedRowIndex = -1;
    if (hadSelection) {
        NotifySelectionChanged();
    }
}

QString SidebarListboxBase::CellTextAt(qint64 row, qint64 column) const
{
    const SidebarListboxBaseCell* cell = CellToRead(row, column);
    return cell ? cell->Text : QString();
}

void SidebarListboxBase::SetCellTextAt(qint64 row, qint64 column, const QString& text)
{
    CellToChange(row, column).Text = text;
    RefreshCell(row, column);
}

// Defines a getter and setter pair for one flag. A cell that was never set reads as false, and
// setting makes the cell even for false.
#define SIDEBAR_CELL_FLAG(Getter, Setter, Field)                                                                       \
    bool SidebarListboxBase::Getter(qint64 row, qint64 column) const                                                   \
    {                                                                                                                  \
        const SidebarListboxBaseCell* cell = CellToRead(row, column);                                                  \
        return cell && cell->Field;                                                                                    \
    }                                                                                                                  \
    void SidebarListboxBase::Setter(qint64 row, qint64 column, bool value)                                             \
    {                                                                                                                  \
        CellToChange(row, column).Field = value;                                                                       \
        RefreshCell(row, column);                                                                                      \
    }

SIDEBAR_CELL_FLAG(CellBoldAt, SetCellBoldAt, Bold)
SIDEBAR_CELL_FLAG(CellItalicAt, SetCellItalicAt, Italic)
SIDEBAR_CELL_FLAG(CellUnderlineAt, SetCellUnderlineAt, Underline)

#undef SIDEBAR_CELL_FLAG

bool SidebarListboxBase::CellCheckBoxValueAt(qint64 row, qint64 column) const
{
    const SidebarListboxBaseCell* cell = CellToRead(row, column);
    return cell && cell->Checked;
}

void SidebarListboxBase::SetCellCheckBoxValueAt(qint64 row, qint64 column, bool value)
{
    CellToChange(row, column).Checked = value;
    RefreshCell(row, column);
}

qint64 SidebarListboxBase::CellTypeAt(qint64 row, qint64 column) const
{
    const SidebarListboxBaseCell* cell = CellToRead(row, column);
    return cell ? cell->Type : 0;
}

void SidebarListboxBase::SetCellTypeAt(qint64 row, qint64 column, qint64 type)
{
    // Values out of range are pulled to the nearest end, so 9 is stored as 4 and -2 as 0; the
    // clamp also makes the narrowing to qint8 lossless.
    CellToChange(row, column).Type = qint8(std::clamp<qint64>(type, 0, 4));
    RefreshCell(row, column);
}

qint64 SidebarListboxBase::CellAlignmentAt(qint64 row, qint64 column) const
{
    const SidebarListboxBaseCell* cell = CellToRead(row, column);
    return cell ? cell->Alignment : 0;
}

void SidebarListboxBase::SetCellAlignmentAt(qint64 row, qint64 column, qint64 alignment)
{
    CellToChange(row, column).Alignment = qint8(std::clamp<qint64>(alignment, 0, 4));
    RefreshCell(row, column);
}

qint64 SidebarListboxBase::CellAlignmentOffsetAt(qint64 row, qint64 column) const
{
    const SidebarListboxBaseCell* cell = CellToRead(row, column);
    return cell ? cell->AlignmentOffset : 0;
}

void SidebarListboxBase::SetCellAlignmentOffsetAt(qint64 row, qint64 column, qint64 offset)
{
    CellToChange(row, column).AlignmentOffset = int(offset);
}

void SidebarListboxBase::EditCellAt(qint64 row, qint64 column)
{
    NeedCell(row, column);
    const qint64 type = CellTypeAt(row, column);
    // A cell may be stored past the last shown column, but the view can open an editor only on a
    // column it has, so such a cell is passed over.
    if ((type == 3 || type == 4) && column < ColumnCount()) {
        edit(mModel->index(int(row), int(column)));
    }
}

std::shared_ptr<SidebarListboxData> SidebarListboxBase::RowObjectAt(qint64 row) const
{
    return RowRef(row).Object;
}

void SidebarListboxBase::SetRowObjectAt(qint64 row, std::shared_ptr<SidebarListboxData> object)
{
    RowRef(row).Object = std::move(object);
}

std::shared_ptr<SidebarListboxCellData> SidebarListboxBase::CellObjectAt(qint64 row, qint64 column) const
{
    const SidebarListboxBaseCell* cell = CellToRead(row, column);
    return cell ? cell->Object : nullptr;
}

void SidebarListboxBase::SetCellObjectAt(qint64 row, qint64 column, std::shared_ptr<SidebarListboxCellData> object)
{
    CellToChange(row, column).Object = std::move(object);
}

bool SidebarListboxBase::RowHeaderFlagAt(qint64 row) const
{
    return RowRef(row).Header;
}

void SidebarListboxBase::SetRowHeaderFlagAt(qint64 row, bool value)
{
    RowRef(row).Header = value;
}

void SidebarListboxBase::SetAllowExpandableRows(bool allow)
{
    mAllowExpandableRows = allow;
    Refresh();
}

bool SidebarListboxBase::RowIsExpandableAt(qint64 row) const
{
    return RowRef(row).Expandable;
}

bool SidebarListboxBase::RowExpandedAt(qint64 row) const
{
    return RowRef(row).Expanded;
}

qint64 SidebarListboxBase::RowDepthAt(qint64 row) const
{
    return RowRef(row).Depth;
}

// Does nothing for a row that is not expandable or is already in the wanted state, so the events
// are raised only on a real change.
void SidebarListboxBase::SetRowExpandedAt(qint64 row, bool expanded)
{
    SidebarListboxBaseRow& target = RowRef(row);
    if (!target.Expandable || target.Expanded == expanded) {
        return;
    }
    if (expanded) {
        target.Expanded = true;
        // From here until the pop, AddRow puts its rows under this one. Expansions may nest, which
        // is why this is a stack.
        mExpanding.push_back(&target);
        try {
            RowExpanded(row);
        } catch (...) {
            // Without this pop, an exception from the handler would leave later AddRow calls
            // adding under this row.
            mExpanding.pop_back();
            throw;
        }
        mExpanding.pop_back();
        Refresh();
        return;
    }
    const int end = BlockEnd(int(row));
    const qint64 selected = CountSelected(int(row) + 1, end);
    // The row itself stays and only its block goes: for row 2 with end 5, that is 5 - 2 - 1 = 2
    // rows, and an anchor at 7 becomes 5.
    mModel->RemoveRows(int(row) + 1, end - int(row) - 1);
    if (mAnchorRow > row && mAnchorRow < end) {
        mAnchorRow = -1;
    } else if (mAnchorRow >= end) {
        mAnchorRow -= end - row - 1;
    }
    // Cleared before either event is raised, so handlers already see the row as collapsed and its
    // block gone.
    target.Expanded = false;
    if (selected > 0) {
        mSelectedCount -= selected;
        NotifySelectionChanged();
    }
    RowCollapsed(row);
    Refresh();
}
