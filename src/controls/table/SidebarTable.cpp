/*
 * Translates display positions into Qt's logical columns, reads and writes cells through that
 * translation, and keeps the marks that rows carry. Tags and pictures live in the cells' own data
 * roles, while alerts and warning flags live in maps keyed by row number, made when the first mark
 * is set. Setters that take a row do nothing when the position lies outside the table. Those for
 * pictures, alerts and warnings also stop when the value is already there, so setting it again
 * asks for no repaint.
 */
#include "controls/table/SidebarTable.h"

#include "controls/ListKeyboard.h"
#include "controls/table/SidebarTableDelegate.h"
#include "foundation/DualPicture.h"

#include <QEvent>
#include <QHeaderView>

const QString SidebarTable::kSeparatorTag = QStringLiteral("Vantrel.Separator");

namespace {

// One role serves SetCellTagAt, pictures and separators, so the last one written replaces what the
// cell held.
constexpr int kCellTagRole = Qt::UserRole + 1;
constexpr int kAlignmentOffsetRole = SidebarTableDelegate::kAlignmentOffsetRole;
constexpr int kPictureOffset = 26;
constexpr int kSeparatorRowHeight = 20;

// Whether the cell shows that picture already, or none when there is none.
bool HoldsPicture(const QTableWidgetItem& cell, const std::shared_ptr<DualPicture>& picture)
{
    // An unset role reads as 0, so a cell that never had a picture passes this test for a null
    // picture.
    if (cell.data(kAlignmentOffsetRole).toInt() != (picture ? kPictureOffset : 0)) {
        return false;
    }
    const QVariant held = cell.data(kCellTagRole);
    if (!picture) {
        return !held.isValid();
    }
    // The type is checked first because a separator keeps a string in the same role. Pictures
    // compare by pointer, so the same image in another object counts as a different one.
    return held.metaType() == QMetaType::fromType<std::shared_ptr<DualPicture>>()
           && held.value<std::shared_ptr<DualPicture>>() == picture;
}

} // namespace

// mFilling takes the header and the table from the finished base and, being a member, is destroyed
// before them, so its pointers stay valid. mColumnPreferenceKey is declared before mFilling and so
// exists before the save callback can run.
SidebarTable::SidebarTable(QWidget* parent)
    : QTableWidget(parent)
    , mFilling(horizontalHeader(), this, [this] { SaveColumnLayout(); })
{
    setItemDelegate(new SidebarTableDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { Event_ColumnReordered(); });
    ListKeyboard::Install(this);
}

bool SidebarTable::ValidRow(qint64 row) const
{
    return row >= 0 && row < rowCount();
}

int SidebarTable::LogicalColumn(qint64 column) const
{
    if (column < 0 || column >= columnCount()) {
        return -1;
    }
    // After the user drags the third column to the front, position 0 gives logical column 2.
    return horizontalHeader()->logicalIndex(static_cast<int>(column));
}

// Gives null for a position outside the table, and for an empty cell unless create is set. The
// table owns a cell made here.
QTableWidgetItem* SidebarTable::ItemAt(qint64 row, qint64 column, bool create)
{
    const int logical = LogicalColumn(column);
    if (!ValidRow(row) || logical < 0) {
        return nullptr;
    }
    QTableWidgetItem* cell = item(static_cast<int>(row), logical);
    if (!cell && create) {
        cell = new QTableWidgetItem();
        setItem(static_cast<int>(row), logical, cell);
    }
    return cell;
}

QString SidebarTable::CellTextAt(qint64 row, qint64 column) const
{
    const int logical = LogicalColumn(column);
    // Reading never creates a cell; one that was never set reads as empty text.
    const QTableWidgetItem* cell = ValidRow(row) && logical >= 0 ? item(static_cast<int>(row), logical) : nullptr;
    return cell ? cell->text() : QString();
}

void SidebarTable::SetCellTextAt(qint64 row, qint64 column, const QString& text)
{
    const int logical = LogicalColumn(column);
    if (!ValidRow(row) || logical < 0) {
        return;
    }
    if (QTableWidgetItem* cell = item(static_cast<int>(row), logical)) {
        cell->setText(text);
        return;
    }
    // A new cell gets its text before it joins the table: one change to
    // report, not two.
    setItem(static_cast<int>(row), logical, new QTableWidgetItem(text));
}

QVariant SidebarTable::CellTagAt(qint64 row, qint64 column) const
{
    const int logical = LogicalColumn(column);
    const QTableWidgetItem* cell = ValidRow(row) && logical >= 0 ? item(static_cast<int>(row), logical) : nullptr;
    return cell ? cell->data(kCellTagRole) : QVariant();
}

void SidebarTable::SetCellTagAt(qint64 row, qint64 column, const QVariant& tag)
{
    if (QTableWidgetItem* cell = ItemAt(row, column, true)) {
        cell->setData(kCellTagRole, tag);
    }
}

qint64 SidebarTable::CellAlignmentOffsetAt(qint64 row, qint64 column) const
{
    const int logical = LogicalColumn(column);
    const QTableWidgetItem* cell = ValidRow(row) && logical >= 0 ? item(static_cast<int>(row), logical) : nullptr;
    return cell ? cell->data(kAlignmentOffsetRole).toLongLong() : 0;
}

void SidebarTable::SetCellTextForIdentifier(qint64 row, const QString& identifier, const QString& text)
{
    const qint64 column = ColumnForIdentifier(identifier);
    if (ValidRow(row) && column >= 0) {
        SetCellTextAt(row, column, text);
    }
}

// ---- Row marks ---------------------------------------------------------------------

void SidebarTable::SetRowPictureRetina(qint64 row, const std::shared_ptr<DualPicture>& picture)
{
    if (!ValidRow(row)) {
        return;
    }
    const qint64 column = ColumnForIdentifier(mIconColumnIdentifier);
    // Without a column of that identifier the picture goes to the leftmost displayed column.
    SetCellPicture(row, column < 0 ? 0 : column, picture);
}

void SidebarTable::SetCellPicture(qint64 row, qint64 column, const std::shared_ptr<DualPicture>& picture)
{
    const int logical = LogicalColumn(column);
    if (!ValidRow(row) || logical < 0) {
        return;
    }
    if (const QTableWidgetItem* cell = item(static_cast<int>(row), logical)) {
        if (HoldsPicture(*cell, picture)) {
            return;
        }
        // Both roles in one change, so the view hears of the cell once.
        const QMap<int, QVariant> roles{{kCellTagRole, picture ? QVariant::fromValue(picture) : QVariant()},
                                        {kAlignmentOffsetRole, picture ? kPictureOffset : 0}};
        model()->setItemData(model()->index(static_cast<int>(row), logical), roles);
    } else {
        // Both roles are filled before the cell joins the table, so setItem is the one change
        // reported. A null picture still makes a cell, with no tag and offset 0.
        auto* made = new QTableWidgetItem();
        PutPicture(made, picture);
        setItem(static_cast<int>(row), logical, made);
    }
    RefreshCell(row, column);
}

void SidebarTable::PutPicture(QTableWidgetItem* cell, const std::shared_ptr<DualPicture>& picture)
{
    cell->setData(kCellTagRole, picture ? QVariant::fromValue(picture) : QVariant());
    cell->setData(kAlignmentOffsetRole, picture ? kPictureOffset : 0);
}

void SidebarTable::MarkSeparator(qint64 row)
{
    if (!ValidRow(row)) {
        return;
    }
    setRowHeight(static_cast<int>(row), kSeparatorRowHeight);
    // SetCellTagAt makes missing cells, so the tag covers the whole row, empty cells included.
    for (qint64 column = 0; column < columnCount(); ++column) {
        SetCellTagAt(row, column, kSeparatorTag);
    }
    RefreshRow(row);
}

void SidebarTable::RemoveAllRows()
{
    // The maps know rows by number only; marks left behind would show up on the rows put in next.
    ClearRowMarks();
    setRowCount(0);
}

void SidebarTable::ClearRowMarks()
{
    clearSpans();
    mAlertRows.reset();
    mWarningRows.reset();
}

void SidebarTable::SetRowAlert(qint64 row, bool value)
{
    if (!ValidRow(row)) {
        return;
    }
    // Clearing a row must not create the map, or HasAlertRows would turn true without an alert.
    // Once made, the map stays until ClearRowMarks.
    if (!mAlertRows) {
        if (!value) {
            return;
        }
        mAlertRows.emplace();
    }
    if (mAlertRows->value(row, false) == value) {
        return;
    }
    if (value) {
        mAlertRows->insert(row, true);
    } else {
        mAlertRows->remove(row);
    }
    RefreshRow(row);
}

// Flags are brought into 0 to 7: 9 becomes 7, where a mask would leave 1, and -3 becomes 0, which
// takes the mark away. Zero is never stored, so RowWarningFlags gives 0 for a cleared row as for
// one never marked.
void SidebarTable::SetRowWarningFlags(qint64 row, qint64 flags)
{
    if (!ValidRow(row)) {
        return;
    }
    // Above 7 is kept as 7, not masked.
    const qint64 value = std::max<qint64>(0, std::min<qint64>(7, flags));
    if (!mWarningRows) {
        if (value == 0) {
            return;
        }
        mWarningRows.emplace();
    }
    if (mWarningRows->value(row, 0) == value) {
        return;
    }
    if (value != 0) {
        mWarningRows->insert(row, value);
    } else {
        mWarningRows->remove(row);
    }
    // Without a "name" column the flags are still kept, but no repaint is asked for.
    const qint64 nameColumn = ColumnForIdentifier(QStringLiteral("name"));
    if (nameColumn >= 0) {
        RefreshCell(row, nameColumn);
    }
}

qint64 SidebarTable::RowWarningFlags(qint64 row) const
{
    if (!ValidRow(row) || !mWarningRows) {
        return 0;
    }
    return mWarningRows->value(row, 0);
}

void SidebarTable::ClearWarningFlags()
{
    // Leaves alerts and spans alone and does not ask for a repaint.
    mWarningRows.reset();
}

// Asking a cell's rectangle lays out every row first when rows were just
// put in; a table being filled would be laid out once per row. Marking the
// visible rows for painting costs nothing of the kind.
void SidebarTable::RefreshCell(qint64 row, qint64 column)
{
    if (ValidRow(row) && LogicalColumn(column) >= 0 && isVisible()) {
        viewport()->update();
    }
}

void SidebarTable::RefreshRow(qint64 row)
{
    if (ValidRow(row) && isVisible()) {
        viewport()->update();
    }
}
