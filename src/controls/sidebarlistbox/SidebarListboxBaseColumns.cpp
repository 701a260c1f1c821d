/*
 * Keeps the settings of each column, sorts the rows and converts between pixels, rows and scroll
 * positions. Column settings are split: widths and resize modes sit in the header view, titles and
 * the column count in the model, the rest in mColumns, which has to stay as long as the model's
 * count. A header click picks the sorting column and its direction, then Sort works out a new row
 * order in a plain index array. The model is permuted once at the end, so row numbers stay valid
 * during all comparisons.
 */
#include "controls/sidebarlistbox/SidebarListboxBase.h"

#include "controls/sidebarlistbox/SidebarListboxModel.h"
#include "foundation/OutOfBoundsException.h"
#include "foundation/TextOrder.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {

// Runs before a column is narrowed to int or used as an index into mColumns. With three columns, 0
// to 2 pass, while -1 and 3 throw.
void NeedColumn(const SidebarListboxBase& list, qint64 column)
{
    if (column < 0 || column >= list.ColumnCount()) {
        throw OutOfBoundsException(QStringLiteral("The list has no column %1.").arg(column));
    }
}

} // namespace

qint64 SidebarListboxBase::ColumnCount() const
{
    return mModel->ColumnCount();
}

// The model is resized first because ColumnCount reads it: the SetColumnUserResizable calls below
// go through NeedColumn, which would reject the added columns otherwise. A count below 1 throws
// before anything has changed.
void SidebarListboxBase::SetColumnCount(qint64 count)
{
    if (count < 1) {
        throw OutOfBoundsException();
    }
    mModel->SetColumnCount(int(count));
    mColumns.resize(size_t(count));
    for (qint64 c = 0; c < count; ++c) {
        SetColumnUserResizable(c, mColumns[size_t(c)].UserResizable);
    }
    // A sorting or heading column that was cut off becomes -1, which Sort and UpdateSortIndicator
    // take as none. Going from four columns to two drops a sorting column of 2 or 3 but keeps 0 or
    // 1.
    if (mSortingColumn >= count) {
        mSortingColumn = -1;
    }
    if (mHeadingIndex >= count) {
        mHeadingIndex = -1;
    }
    UpdateSortIndicator();
}

qint64 SidebarListboxBase::ColumnWidthActual(qint64 column) const
{
    NeedColumn(*this, column);
    return header()->sectionSize(int(column));
}

// The width is clamped before the cast so that a huge value cannot wrap in int. The header signals
// a resize while resizeSection is still running, so mAdjustingSection marks the change as coming
// from code for exactly that time.
void SidebarListboxBase::SetColumnWidthActual(qint64 column, qint64 width)
{
    NeedColumn(*this, column);
    mAdjustingSection = true;
    header()->resizeSection(int(column), int(std::clamp<qint64>(width, 0, 1000000)));
    mAdjustingSection = false;
}

qint64 SidebarListboxBase::ColumnMinWidthActual(qint64 column) const
{
    NeedColumn(*this, column);
    return mColumns[size_t(column)].MinWidth;
}

// Records the limit without resizing the section, so the current width stays as it is.
void SidebarListboxBase::SetColumnMinWidthActual(qint64 column, qint64 width)
{
    NeedColumn(*this, column);
    mColumns[size_t(column)].MinWidth = width;
}

bool SidebarListboxBase::ColumnUserResizable(qint64 column) const
{
    NeedColumn(*this, column);
    return mColumns[size_t(column)].UserResizable;
}

// The user can drag the edge just when both this column and the whole list allow it. The column's
// own wish is stored unreduced, so it comes back when the list-wide switch is turned on again.
void SidebarListboxBase::SetColumnUserResizable(qint64 column, bool value)
{
    NeedColumn(*this, column);
    mColumns[size_t(column)].UserResizable = value;
    header()->setSectionResizeMode(int(column),
                                   value && mAllowResizableColumns ? QHeaderView::Interactive : QHeaderView::Fixed);
}

// Hands each column its own stored value, which changes no setting but makes the header's resize
// mode be worked out again with the new switch.
void SidebarListboxBase::SetAllowResizableColumns(bool allow)
{
    mAllowResizableColumns = allow;
    for (qint64 c = 0; c < ColumnCount(); ++c) {
        SetColumnUserResizable(c, mColumns[size_t(c)].UserResizable);
    }
}

qint64 SidebarListboxBase::ColumnAlignmentAt(qint64 column) const
{
    NeedColumn(*this, column);
    return mColumns[size_t(column)].Alignment;
}

// Values outside the range move to the nearest end: 7 is stored as 4 and -2 as 0.
void SidebarListboxBase::SetColumnAlignmentAt(qint64 column, qint64 alignment)
{
    NeedColumn(*this, column);
    mColumns[size_t(column)].Alignment = std::clamp<qint64>(alignment, 0, 4);
    Refresh();
}

QString SidebarListboxBase::HeaderAt(qint64 column) const
{
    NeedColumn(*this, column);
    return mModel->HeaderAt(int(column));
}

void SidebarListboxBase::SetHeaderAt(qint64 column, const QString& text)
{
    NeedColumn(*this, column);
    mModel->SetHeaderAt(int(column), text);
}

bool SidebarListboxBase::HasHeader() const
{
    return !isHeaderHidden();
}

void SidebarListboxBase::SetHasHeader(bool value)
{
    setHeaderHidden(!value);
}

// Gives the present pixel widths in logical column order, such as "120,80", a form that
// SetColumnWidths reads back.
QString SidebarListboxBase::ColumnWidths() const
{
    QStringList widths;
    for (qint64 c = 0; c < ColumnCount(); ++c) {
        widths.append(QString::number(header()->sectionSize(int(c))));
    }
    return widths.join(u',');
}

void SidebarListboxBase::SetColumnWidths(const QString& widths)
{
    // Whole numbers are points, "n%" a share of the rows area; others are
    // left as they are.
    const QStringList parts = widths.split(u',');
    // Surplus entries are ignored, and columns without an entry keep their width.
    for (qsizetype c = 0; c < parts.size() && c < ColumnCount(); ++c) {
        const QString part = parts.at(c).trimmed();
        bool ok = false;
        if (part.endsWith(u'%')) {
            const double share = part.chopped(1).toDouble(&ok);
            if (ok) {
                // In a rows area 400 pixels wide, "25%" gives 100; a fraction of a pixel is cut
                // off.
                SetColumnWidthActual(c, qint64(viewport()->width() * share / 100.0));
            }
        } else {
            // The conversion fails for an empty entry, for "*" and for "12.5", so each of these
            // skips its column.
            const qint64 width = part.toLongLong(&ok);
            if (ok) {
                SetColumnWidthActual(c, width);
            }
        }
    }
}

bool SidebarListboxBase::HasHorizontalScrollbar() const
{
    return horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

void SidebarListboxBase::SetHasHorizontalScrollbar(bool value)
{
    setHorizontalScrollBarPolicy(value ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Takes a value outside the columns too: UpdateSortIndicator then hides the arrow.
void SidebarListboxBase::SetHeadingIndex(qint64 column)
{
    mHeadingIndex = column;
    UpdateSortIndicator();
}

// Sorts nothing by itself. The column is checked when Sort runs, and one out of range makes Sort
// return at once.
void SidebarListboxBase::SetSortingColumn(qint64 column)
{
    mSortingColumn = column;
}

// Reduced to -1 or 1, with 0 counting as ascending, because SortBlock multiplies comparison
// results by it.
void SidebarListboxBase::SetColumnSortDirectionAt(qint64 column, qint64 direction)
{
    NeedColumn(*this, column);
    mColumns[size_t(column)].SortDirection = direction < 0 ? -1 : 1;
    UpdateSortIndicator();
}

void SidebarListboxBase::UpdateSortIndicator()
{
    if (mHeadingIndex >= 0 && mHeadingIndex < ColumnCount()) {
        header()->setSortIndicatorShown(true);
        header()->setSortIndicator(int(mHeadingIndex), mColumns[size_t(mHeadingIndex)].SortDirection < 0
                                                           ? Qt::DescendingOrder
                                                           : Qt::AscendingOrder);
    } else {
        header()->setSortIndicatorShown(false);
    }
}

// Acts as a header press made from code. A true answer from HeaderPressed cancels the sort, and
// unlike in HeaderClicked a repeated press keeps the column's direction.
void SidebarListboxBase::PressHeader(qint64 column)
{
    NeedColumn(*this, column);
    if (HeaderPressed(column)) {
        return;
    }
    mSortingColumn = column;
    mHeadingIndex = column;
    UpdateSortIndicator();
    Sort();
}

// The header view can flip its own arrow on a click, so the indicator is set again from the stored
// state even when HeaderPressed claims the click.
void SidebarListboxBase::HeaderClicked(int column)
{
    if (HeaderPressed(column)) {
        UpdateSortIndicator();
        return;
    }
    // The direction turns round just on a further click on the column already sorted by. The first
    // click on another column uses the direction stored for it.
    if (column == mSortingColumn) {
        mColumns[size_t(column)].SortDirection = -mColumns[size_t(column)].SortDirection;
    }
    mSortingColumn = column;
    mHeadingIndex = column;
    UpdateSortIndicator();
    Sort();
}

// Answers -1, 0 or 1 for ascending order; the caller applies the direction. Sort keys come first,
// then the RowComparison hook, then the cell texts without regard to case. Rows are numbered as in
// the model before the sort, which is also how mSortKeys is indexed.
int SidebarListboxBase::CompareRows(int row1, int row2, int column)
{
    if (!mSortKeys.empty()) {
        const SortKey& a = mSortKeys[size_t(row1)];
        const SortKey& b = mSortKeys[size_t(row2)];
        // One numeric key is enough for the numbers to decide, whatever the texts say.
        if (a.Numeric || b.Numeric) {
            return a.Number > b.Number ? 1 : (a.Number < b.Number ? -1 : 0);
        }
        const int order = TextOrder::CompareCaseInsensitive(a.Text, b.Text);
        return order > 0 ? 1 : (order < 0 ? -1 : 0);
    }
    qint64 result = 0;
    if (!RowComparison(row1, row2, column, result)) {
        // A row may have no cell in this column; it then sorts as empty text.
        const SidebarListboxBaseCell* a = mModel->Row(row1).CellOrNull(column);
        const SidebarListboxBaseCell* b = mModel->Row(row2).CellOrNull(column);
        result = QString::compare(a ? a->Text : QString(), b ? b->Text : QString(), Qt::CaseInsensitive);
    }
    return result > 0 ? 1 : (result < 0 ? -1 : 0);
}

// Sorts one level of the hierarchy within order[begin, end), then calls itself for the rows under
// each sibling. Rows move together with everything below them, so children stay under their
// parent.
void SidebarListboxBase::SortBlock(std::vector<int>& order, size_t begin, size_t end, int column, int direction)
{
    // The siblings of this level, each with the rows shown under it.
    struct Block {
        size_t Begin;
        size_t End;
    };
    std::vector<Block> blocks;
    for (size_t i = begin; i < end;) {
        // Depths 0, 1, 1, 0 give the blocks 0 to 3 and 3 to 4, the end being exclusive.
        const int depth = mModel->Row(order[i]).Depth;
        size_t j = i + 1;
        while (j < end && mModel->Row(order[j]).Depth > depth) {
            ++j;
        }
        blocks.push_back({i, j});
        i = j;
    }
    if (blocks.size() > 1) {
        // A bottom-up merge: the left row stays first unless the right one
        // compares strictly smaller, so equal rows keep their order, and an
        // answer that contradicts an earlier one cannot run past the ends.
        std::vector<Block> buffer(blocks.size());
        for (size_t width = 1; width < blocks.size(); width *= 2) {
            for (size_t lo = 0; lo < blocks.size(); lo += 2 * width) {
                // Cutting at the block count handles an incomplete last run. With five blocks and
                // a width of 1, the run at 4 has mid and hi both 5, so it is copied unmerged.
                const size_t mid = std::min(lo + width, blocks.size());
                const size_t hi = std::min(lo + 2 * width, blocks.size());
                size_t left = lo;
                size_t right = mid;
                size_t out = lo;
                while (left < mid && right < hi) {
                    const int cmp = CompareRows(order[blocks[left].Begin], order[blocks[right].Begin], column);
                    // Turning the sign of the comparison, instead of reversing a finished
                    // ascending order, keeps equal rows in their old order when sorting downwards
                    // as well.
                    buffer[out++] = cmp * direction > 0 ? blocks[right++] : blocks[left++];
                }
                while (left < mid) {
                    buffer[out++] = blocks[left++];
                }
                while (right < hi) {
                    buffer[out++] = blocks[right++];
                }
            }
            blocks.swap(buffer);
        }
        // The blocks still point to positions in the old order, so the rows are gathered in a
        // second vector. Writing them straight into order would overwrite rows not yet read.
        std::vector<int> sorted;
        sorted.reserve(end - begin);
        for (const Block& block : blocks) {
            sorted.insert(sorted.end(), order.begin() + long(block.Begin), order.begin() + long(block.End));
        }
        std::copy(sorted.begin(), sorted.end(), order.begin() + long(begin));
    }
    // Begin and End are old positions by now and just their difference still holds, so the new
    // place is counted along in at.
    size_t at = begin;
    for (const Block& block : blocks) {
        const size_t length = block.End - block.Begin;
        // A block of two rows is a parent with a single child, which leaves nothing to sort.
        if (length > 2) {
            SortBlock(order, at + 1, at + length, column, direction);
        }
        at += length;
    }
}

void SidebarListboxBase::Sort()
{
    const qint64 column = mSortingColumn;
    if (column < 0 || column >= ColumnCount() || RowCount() < 2) {
        return;
    }
    // order[i] is the old number of the row that ends up at position i; SortBlock, the anchor
    // search and Permute all share this meaning.
    std::vector<int> order(static_cast<size_t>(RowCount()));
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = int(i);
    }
    // The keys are fetched once for the whole sort. They are used when there is exactly one for
    // each row, as CompareRows indexes them by row number without a check; any other count falls
    // back to comparing cells.
    mSortKeys = SortKeys(column);
    if (!mSortKeys.empty() && qint64(mSortKeys.size()) != RowCount()) {
        mSortKeys.clear();
    }
    SortBlock(order, 0, order.size(), int(column), int(mColumns[size_t(column)].SortDirection));
    // The keys belong to the old row numbers and would be wrong after the permutation.
    mSortKeys.clear();
    bool moved = false;
    for (size_t i = 0; i < order.size() && !moved; ++i) {
        moved = order[i] != int(i);
    }
    if (!moved) {
        return;
    }
    // The anchor follows its row to the new place. With the order 2, 0, 1, an anchor on row 0
    // moves to 1.
    if (mAnchorRow >= 0) {
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i] == mAnchorRow) {
                mAnchorRow = qint64(i);
                break;
            }
        }
    }
    mModel->Permute(order);
    viewport()->update();
}

qint64 SidebarListboxBase::ScrollPosition() const
{
    return verticalScrollBar()->value();
}

// Pending layout work is finished first: after rows were added, the scroll bar's maximum would
// still be the old one and the clamp would stop too early.
void SidebarListboxBase::SetScrollPosition(qint64 row)
{
    executeDelayedItemsLayout();
    updateGeometries();
    verticalScrollBar()->setValue(int(std::clamp<qint64>(row, 0, verticalScrollBar()->maximum())));
}

qint64 SidebarListboxBase::ScrollPositionX() const
{
    return horizontalScrollBar()->value();
}

void SidebarListboxBase::SetScrollPositionX(qint64 x)
{
    executeDelayedItemsLayout();
    updateGeometries();
    horizontalScrollBar()->setValue(int(std::clamp<qint64>(x, 0, horizontalScrollBar()->maximum())));
}

// At least 1, since RowFromXY and dragMoveEvent divide by it.
qint64 SidebarListboxBase::RowHeight() const
{
    return std::max<qint64>(1, mDefaultRowHeight);
}

void SidebarListboxBase::SetDefaultRowHeight(qint64 height)
{
    mDefaultRowHeight = height;
    scheduleDelayedItemsLayout();
    viewport()->update();
}

// Relative to the rows area, and negative for rows scrolled off the top. Scrolled to row 10 with
// rows 20 high, row 12 is at 40 and row 9 at -20.
qint64 SidebarListboxBase::RowTop(qint64 row) const
{
    return (row - ScrollPosition()) * RowHeight();
}

// Negative points are refused up front because integer division rounds towards zero and would
// place y = -5 in the top row. Scrolled to row 10 with rows 20 high, y = 45 gives row 12. Points
// below the last row give -1.
qint64 SidebarListboxBase::RowFromXY(qint64 x, qint64 y) const
{
    if (x < 0 || y < 0) {
        return -1;
    }
    const qint64 row = ScrollPosition() + y / RowHeight();
    return row < RowCount() ? row : -1;
}

// The header allows for horizontal scrolling and moved columns, and answers -1 where there is no
// column.
qint64 SidebarListboxBase::ColumnFromXY(qint64 x, qint64) const
{
    return header()->logicalIndexAt(int(x));
}
