// Columns addressed by identifier, and their saved order and widths.
#include "controls/table/SidebarTable.h"
#include "foundation/TextValues.h"

#include "controls/table/TableColumnRecord.h"

#include "core/DebugLog.h"

#include <QHeaderView>
#include <QSet>

#include <exception>

namespace {

// Shared with FillingColumn::Fit, so the header's minimum and the least width of the filling
// column agree.
constexpr int kMinimumWidth = TableColumnRecord::kMinimumWidth;
constexpr int kDefaultRowHeight = 24;
constexpr int kIdentifierRole = Qt::UserRole;

} // namespace

void SidebarTable::ConfigureColumns(const QString& layoutName, const QStringList& identifiers,
                                    const QStringList& headers, const QStringList& defaultWidths)
{
    // A refused call returns before the key changes, so the columns in place go on saving under
    // their own layout name.
    if (identifiers.isEmpty() || headers.size() != identifiers.size() || defaultWidths.size() != identifiers.size()
        || !TableColumnRecord::AcceptableIdentifiers(identifiers)) {
        return;
    }
    QStringList order = identifiers;
    QStringList widths = defaultWidths;
    mColumnPreferenceKey = PreferenceKeys::TableColumns(layoutName);
    // Reading may fail without harm to the table: order and widths already hold the defaults and
    // change only when a whole layout was found.
    try {
        if (const auto stored = StoredLayout(identifiers)) {
            order = stored->first;
            widths = stored->second;
        }
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel table layout: ") + QString::fromUtf8(error.what()));
    }
    const bool before = mFilling.Restoring();
    // Silences FillingColumn::SectionResized and SaveColumnLayout while sections move and change
    // size. Without it the first resize would save a half-built layout over the stored one.
    mFilling.SetRestoring(true);
    try {
        ApplyColumns(identifiers, headers, order, widths);
    } catch (...) {
        // Without this, one failed configuration would stop all later saves.
        mFilling.SetRestoring(before);
        throw;
    }
    mFilling.SetRestoring(before);
}

std::optional<std::pair<QStringList, QStringList>> SidebarTable::StoredLayout(const QStringList& identifiers) const
{
    return TableColumnRecord::Read(mColumnPreferenceKey, identifiers);
}

void SidebarTable::ApplyColumns(const QStringList& identifiers, const QStringList& headers, const QStringList& order,
                                const QStringList& widths)
{
    QHeaderView* header = horizontalHeader();
    setColumnCount(static_cast<int>(identifiers.size()));
    // Display positions start out as the columns themselves.
    for (int logical = 0; logical < columnCount(); ++logical) {
        // Later code labels logical column k as display position k, which holds only once the
        // user's earlier moves are undone.
        header->moveSection(header->visualIndex(logical), logical);
    }
    header->setMinimumSectionSize(kMinimumWidth);
    for (int k = 0; k < columnCount(); ++k) {
        const QString& identifier = order.at(k);
        // headers follows the caller's order, so the text is looked up by identifier: for
        // identifiers name, size and order size, name, k = 0 gives given = 1.
        const qsizetype given = TableColumnRecord::IndexOf(identifiers, identifier);
        auto* headerItem = new QTableWidgetItem(headers.at(given));
        headerItem->setData(kIdentifierRole, identifier);
        setHorizontalHeaderItem(k, headerItem);
    }
    // Forgets the previous configuration's filling column, which may now be another column or
    // none.
    mFilling.SetColumn(-1);
    for (int k = 0; k < columnCount(); ++k) {
        const QString& width = widths.at(k);
        // Every column, the "*" one too, can be sized by the user.
        header->setSectionResizeMode(k, QHeaderView::Interactive);
        if (width.trimmed() == QLatin1String("*")) {
            mFilling.SetColumn(k);
            // No width is set here, since Fit works it out at the end from what the others leave.
            continue;
        }
        bool ok = false;
        const int points = width.trimmed().toInt(&ok);
        if (ok) {
            header->resizeSection(k, points);
        }
    }
    header->setSectionsMovable(true);
    header->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    if (mIconColumnIdentifier.isEmpty()) {
        mIconColumnIdentifier = identifiers.first();
    }
    // SetRestoring does not hold back Fit, so the filling column gets its width before the block
    // is lifted.
    mFilling.Fit();
}

void SidebarTable::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    // A wider or narrower table changes only the filling column; after the user has sized that
    // column there is none, and Fit does nothing.
    mFilling.Fit();
}

void SidebarTable::SaveColumnLayout()
{
    // The key is empty until the first accepted ConfigureColumns, so changes before it are not
    // saved.
    if (mFilling.Restoring() || mColumnPreferenceKey.Name.isEmpty() || columnCount() == 0) {
        return;
    }
    QStringList order;
    QList<int> widths;
    for (int k = 0; k < columnCount(); ++k) {
        const QString identifier = ColumnIdentifierAt(k);
        if (identifier.isEmpty() || TableColumnRecord::IndexOf(order, identifier) >= 0) {
            // Gives up the whole save rather than write a list with a gap or a repeat.
            return;
        }
        order.append(identifier);
        // Widths are gathered in display order, so entry k belongs to entry k of order.
        widths.append(horizontalHeader()->sectionSize(LogicalColumn(k)));
    }
    TableColumnRecord::Write(mColumnPreferenceKey, order, widths);
}

QString SidebarTable::ColumnIdentifierAt(qint64 column) const
{
    const int logical = LogicalColumn(column);
    const QTableWidgetItem* headerItem = logical >= 0 ? horizontalHeaderItem(logical) : nullptr;
    if (!headerItem) {
        return QString();
    }
    // The identifier stays on the header item and moves with its section, which is how a position
    // finds it after a reorder.
    const QVariant tag = headerItem->data(kIdentifierRole);
    return tag.typeId() == QMetaType::QString ? tag.toString() : QString();
}

qint64 SidebarTable::ColumnForIdentifier(const QString& identifier) const
{
    for (qint64 k = 0; k < columnCount(); ++k) {
        if (TextValues::SameText(ColumnIdentifierAt(k), identifier)) {
            return k;
        }
    }
    return -1;
}

void SidebarTable::Event_ColumnReordered()
{
    // sectionMoved also fires for the moves ApplyColumns makes; the restoring check in
    // SaveColumnLayout keeps those from being saved.
    SaveColumnLayout();
    viewport()->update();
}
