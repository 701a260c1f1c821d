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
        if (!mAdjustingSection && minimum > 0 && size < minimum) {
            mAdjustingSection = true;
            header()->resizeSection(column, int(minimum));
            mAdjustingSection = false;
        }
    });
}

SidebarListboxBase::~SidebarListboxBase() = default;

void SidebarListboxBase::NeedRow(qint64 row) const
{
    if (row < 0 || row >= RowCount()) {
        throw OutOfBoundsException(QStringLiteral("The list has no row %1.").arg(row));
    }
}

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

SidebarListboxBaseRow& SidebarListboxBase::RowRef(qint64 row) const
{
    NeedRow(row);
    return mModel->Row(int(row));
}

qint64 SidebarListboxBase::RowCount() const
{
    return mModel->RowCount();
}

int SidebarListboxBase::InsertRowAt(int row)
{
    mModel->InsertRow(row);
    mLastAddedRowIndex = row;
    if (mAnchorRow >= row) {
        ++mAnchorRow;
    }
    return row;
}

void SidebarListboxBase::AddRow(const QStringList& texts)
{
    const int at = mModel->RowCount();
    InsertRowAt(at);
    SidebarListboxBaseRow& row = mModel->Row(at);
    const qsizetype count = std::min<qsizetype>(texts.size(), kLastStoredColumn + 1);
    for (qsizetype i = 0; i < count; ++i) {
        row.Cell(int(i)).Text = texts.at(i);
    }
}

void SidebarListboxBase::AddRowAt(qint64 row, const QString& text)
{
    if (row < 0 || row > RowCount()) {
        throw OutOfBoundsException(QStringLiteral("A row cannot go at %1.").arg(row));
    }
    InsertRowAt(int(row));
    mModel->Row(int(row)).Cell(0).Text = text;
}

void SidebarListboxBase::RemoveRowAt(qint64 row)
{
    NeedRow(row);
    const bool selected = mModel->Row(int(row)).Selected;
    mModel->RemoveRows(int(row), 1);
    if (mAnchorRow > row) {
        --mAnchorRow;
    } else if (mAnchorRow == row) {
        mAnchorRow = -1;
    }
    if (selected) {
        --mSelectedCount;
        NotifySelectionChanged();
    }
}

void SidebarListboxBase::RemoveAllRows()
{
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
