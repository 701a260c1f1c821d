/*
 * Shows the process rows in a table that remembers its column layout and keeps the current cell
 * off places the user cannot see. ConfigureColumns has to run once the model has its columns;
 * until it has set the preference key, SaveColumnLayout writes nothing. Scrolling and geometry
 * changes lead to KeepCurrentShown, which moves an unseen current cell into mSetAside.
 * TakeBackCurrent makes it current again when it shows, when a key or menu request arrives, or
 * when the table gets the focus. Both steps leave the selection as it is.
 */
#include "programwindows/processes/ProcessTableView.h"

#include "controls/ListKeyboard.h"
#include "controls/table/TableColumnRecord.h"
#include "core/DebugLog.h"
#include "foundation/TextValues.h"
#include "programwindows/processes/ProcessListModel.h"
#include "programwindows/processes/ProcessRowDelegate.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <exception>

namespace {

constexpr int kProcessRowHeight = 24;

} // namespace

// mFilling gets the header to work on and a callback that saves the layout.
ProcessTableView::ProcessTableView(QWidget* parent)
    : QTableView(parent)
    , mFilling(horizontalHeader(), this, [this] { SaveColumnLayout(); })
{
    setItemDelegate(new ProcessRowDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setSortingEnabled(false);
    setShowGrid(false);
    setWordWrap(false);
    setAlternatingRowColors(true);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    // Tab goes on to the next control, not from cell to cell; the Menu key
    // and Shift+F10 bring the viewport a menu request at the current row.
    ListKeyboard::Install(this);
    // Ahead of the keyboard's menu request: it goes to the current row,
    // the one set aside too.
    installEventFilter(this);
    setAccessibleName(QStringLiteral("Processes"));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kProcessRowHeight);
    QHeaderView* header = horizontalHeader();
    header->setMinimumSectionSize(TableColumnRecord::kMinimumWidth);
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setStretchLastSection(false);
    // Moves made by ConfigureColumns arrive here too; SaveColumnLayout ignores them while mFilling
    // is restoring.
    connect(header, &QHeaderView::sectionMoved, this, [this] {
        SaveColumnLayout();
        viewport()->update();
    });
}

// Without a model, with a width count that differs from the column count, or with identifiers the
// record does not accept, nothing changes and the key stays as it was.
void ProcessTableView::ConfigureColumns(const QString& layoutName, const QStringList& defaultWidths)
{
    QStringList identifiers;
    for (int logical = 0; model() && logical < model()->columnCount(); ++logical) {
        identifiers.append(model()->headerData(logical, Qt::Horizontal, ProcessListModel::kIdentifierRole).toString());
    }
    if (identifiers.isEmpty() || defaultWidths.size() != identifiers.size()
        || !TableColumnRecord::AcceptableIdentifiers(identifiers)) {
        return;
    }
    mColumnPreferenceKey = PreferenceKeys::TableColumns(layoutName);
    // The defaults stand unless Read gives a record, so a failed read still leaves a usable
    // layout.
    QStringList order = identifiers;
    QStringList widths = defaultWidths;
    try {
        if (const auto stored = TableColumnRecord::Read(mColumnPreferenceKey, identifiers)) {
            order = stored->first;
            widths = stored->second;
        }
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel table layout: ") + QString::fromUtf8(error.what()));
    }
    // Saving is held off while columns are being placed, or a half-restored order would overwrite
    // the stored one. The earlier state is put back at the end instead of a plain false.
    const bool before = mFilling.Restoring();
    mFilling.SetRestoring(true);
    QHeaderView* header = horizontalHeader();
    mFilling.SetColumn(-1);
    for (int k = 0; k < order.size(); ++k) {
        const int logical = static_cast<int>(TableColumnRecord::IndexOf(identifiers, order.at(k)));
        // Places are filled from the left, so a move never disturbs those already done. From a, b,
        // c to the order c, a, b, the first step moves c from 2 to 0 and the other two steps find
        // their columns in place.
        header->moveSection(header->visualIndex(logical), k);
        // Every column, the "*" one too, can be sized by the user.
        header->setSectionResizeMode(logical, QHeaderView::Interactive);
        const QString width = widths.at(k).trimmed();
        bool ok = false;
        const int points = width.toInt(&ok);
        if (width == QLatin1String("*")) {
            mFilling.SetColumn(logical);
        } else if (ok) {
            header->resizeSection(logical, points);
        }
    }
    // Fitted after the loop, when the other columns have their widths.
    mFilling.Fit();
    mFilling.SetRestoring(before);
}

// Collects identifiers and widths in display order, the order ConfigureColumns reads them back in.
void ProcessTableView::SaveColumnLayout()
{
    if (mFilling.Restoring() || mColumnPreferenceKey.Name.isEmpty() || !model() || model()->columnCount() == 0) {
        return;
    }
    QStringList order;
    QList<int> widths;
    for (int k = 0; k < model()->columnCount(); ++k) {
        const QString identifier = ColumnIdentifierAt(k);
        // An empty or repeated identifier would make the record ambiguous, so the whole save is
        // dropped and the stored layout stays.
        if (identifier.isEmpty() || TableColumnRecord::IndexOf(order, identifier) >= 0) {
            return;
        }
        order.append(identifier);
        widths.append(horizontalHeader()->sectionSize(LogicalColumn(k)));
    }
    TableColumnRecord::Write(mColumnPreferenceKey, order, widths);
}

int ProcessTableView::LogicalColumn(qint64 column) const
{
    if (!model() || column < 0 || column >= model()->columnCount()) {
        return -1;
    }
    return horizontalHeader()->logicalIndex(static_cast<int>(column));
}

QString ProcessTableView::ColumnIdentifierAt(qint64 column) const
{
    const int logical = LogicalColumn(column);
    return logical < 0 ? QString()
                       : model()->headerData(logical, Qt::Horizontal, ProcessListModel::kIdentifierRole).toString();
}

// The search runs over the model's columns, and the match is then turned into its display
// position.
qint64 ProcessTableView::ColumnForIdentifier(const QString& identifier) const
{
    for (int logical = 0; model() && logical < model()->columnCount(); ++logical) {
        if (TextValues::SameText(
                model()->headerData(logical, Qt::Horizontal, ProcessListModel::kIdentifierRole).toString(),
                identifier)) {
            return horizontalHeader()->visualIndex(logical);
        }
    }
    return -1;
}

void ProcessTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    mFilling.Fit();
}

void ProcessTableView::scrollContentsBy(int dx, int dy)
{
    // The base call goes first, so the visibility check sees the cells at their new positions.
    QTableView::scrollContentsBy(dx, dy);
    KeepCurrentShown();
}

void ProcessTableView::updateGeometries()
{
    QTableView::updateGeometries();
    KeepCurrentShown();
}

void ProcessTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // A new current cell replaces the one set aside. An invalid one does not, since
    // KeepCurrentShown itself clears the current index.
    if (current.isValid()) {
        mSetAside = QPersistentModelIndex();
    }
    // The table's own handling tells a reader the new cell has the focus;
    // while another control has it (a search typed into moves the rows),
    // that would draw the reader away from it.
    if (hasFocus()) {
        QTableView::currentChanged(current, previous);
    } else {
        QAbstractItemView::currentChanged(current, previous);
    }
}

void ProcessTableView::keyPressEvent(QKeyEvent* event)
{
    // A key moves on from the cell that was current, wherever it is now.
    TakeBackCurrent();
    QTableView::keyPressEvent(event);
}

void ProcessTableView::focusInEvent(QFocusEvent* event)
{
    TakeBackCurrent();
    QTableView::focusInEvent(event);
}

bool ProcessTableView::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only noticed here and still goes on to the table.
    if (watched == this && (event->type() == QEvent::KeyPress || event->type() == QEvent::ContextMenu)) {
        TakeBackCurrent();
    }
    return QTableView::eventFilter(watched, event);
}

// A cell that is partly inside the viewport counts as shown.
bool ProcessTableView::CellShown(const QModelIndex& index) const
{
    return index.isValid() && isVisible() && !isRowHidden(index.row()) && !isColumnHidden(index.column())
           && visualRect(index).intersects(viewport()->rect());
}

void ProcessTableView::KeepCurrentShown()
{
    QItemSelectionModel* selection = selectionModel();
    if (!selection || !isVisible()) {
        return;
    }
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && !CellShown(current)) {
        // A persistent index follows its row when the model inserts or moves rows, and turns
        // invalid when the row is removed.
        const QPersistentModelIndex aside(current);
        // NoUpdate changes the current cell alone; the selected rows stay selected.
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        mSetAside = aside;
    } else if (!current.isValid() && CellShown(mSetAside)) {
        TakeBackCurrent();
    }
}

void ProcessTableView::TakeBackCurrent()
{
    QItemSelectionModel* selection = selectionModel();
    // Does nothing when a current cell exists, so several callers may ask for the same event.
    if (!selection || !mSetAside.isValid() || selection->currentIndex().isValid()) {
        return;
    }
    // Copied before mSetAside is cleared, as the index is still needed for the call below.
    const QModelIndex back = mSetAside;
    mSetAside = QPersistentModelIndex();
    // Taking it back moves nothing: the view would scroll to it.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    selection->setCurrentIndex(back, QItemSelectionModel::NoUpdate);
    setAutoScroll(scrolls);
}
