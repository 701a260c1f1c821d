// Columns addressed by identifier, and their saved order and widths.
#include "controls/table/SidebarTableBVK.h"
#include "foundation/UniversalExtension.h"

#include "core/CorePreferences.h"
#include "core/DebugLog.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QSet>

#include <exception>

namespace {

// These limits both check widths on reading and clamp them on writing. If the two sides differed,
// a layout just saved could be refused at the next configuration.
constexpr int kMinimumWidth = 40;
constexpr int kMaximumWidth = 4000;
constexpr int kDefaultRowHeight = 24;
constexpr int kIdentifierRole = Qt::UserRole;

// Gives the first match or -1. The checks for repeats pass only the part of a list that lies
// before the entry in question.
qsizetype IndexOf(const QStringList& list, const QString& text)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (UniversalExtension::SameText(list.at(i), text)) {
            return i;
        }
    }
    return -1;
}

// A TAB is refused because SaveColumnLayout joins the identifiers with it, and one holding a TAB
// would come back as two. A repeated identifier is found at its second occurrence.
bool AcceptableIdentifiers(const QStringList& identifiers)
{
    for (qsizetype i = 0; i < identifiers.size(); ++i) {
        const QString& identifier = identifiers.at(i);
        if (identifier.isEmpty() || identifier.contains(QLatin1Char('\t'))
            || IndexOf(identifiers.mid(0, i), identifier) >= 0) {
            return false;
        }
    }
    return true;
}

// Digits only, whole points between the two limits.
bool AcceptableWidth(const QString& text)
{
    if (text.isEmpty()) {
        return false;
    }
    // The digits are checked by hand because toLongLong would also take a sign, as in "+50". Its
    // ok result then catches numbers too long for the type.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok && value >= kMinimumWidth && value <= kMaximumWidth;
}

// Turns isText false for a value that is no string and never turns it back to true, so one flag
// can cover several calls. An absent key counts as empty text.
QString TextEntry(const QVariantMap& record, const QString& key, bool* isText)
{
    const QVariant value = record.value(key, QString());
    *isText = *isText && value.typeId() == QMetaType::QString;
    return value.toString();
}

} // namespace

void SidebarTableBVK::ConfigureColumns(const QString& layoutName, const QStringList& identifiers,
                                       const QStringList& headers, const QStringList& defaultWidths)
{
    if (identifiers.isEmpty() || headers.size() != identifiers.size() || defaultWidths.size() != identifiers.size()
        || !AcceptableIdentifiers(identifiers)) {
        return;
    }
    QStringList order = identifiers;
    QStringList widths = defaultWidths;
    // Must be set before StoredLayout, which reads under this key; SaveColumnLayout later writes
    // under it.
    mColumnPreferenceKey = PreferenceKeys::TableColumns(layoutName);
    try {
        // When there is no usable record, or reading throws, order and widths keep the caller's
        // defaults.
        if (const auto stored = StoredLayout(identifiers)) {
            order = stored->first;
            widths = stored->second;
        }
    } catch (const std::exception& error) {
        CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel table layout: ") + QString::fromUtf8(error.what()));
    }
    // The moves and resizes in ApplyColumns are not the user's, and saving halfway would store a
    // mixed layout. The earlier value is put back on both ways out, so a nested call does not lift
    // the block of an outer one.
    const bool before = mRestoringColumnLayout;
    mRestoringColumnLayout = true;
    try {
        ApplyColumns(identifiers, headers, order, widths);
    } catch (...) {
        mRestoringColumnLayout = before;
        throw;
    }
    mRestoringColumnLayout = before;
}

std::optional<std::pair<QStringList, QStringList>> SidebarTableBVK::StoredLayout(const QStringList& identifiers) const
{
    const std::optional<QVariantMap> record = CorePreferences::GetPrefsDictionaryValue(mColumnPreferenceKey);
    if (!record) {
        return std::nullopt;
    }
    bool allText = true;
    const QString version = TextEntry(*record, QStringLiteral("version"), &allText);
    const QString orderText = TextEntry(*record, QStringLiteral("order"), &allText);
    const QString widthsText = TextEntry(*record, QStringLiteral("widths"), &allText);
    // An absent version arrives as empty text and is refused here too.
    if (!allText || version != QLatin1String("1")) {
        return std::nullopt;
    }
    const QStringList order = orderText.split(QLatin1Char('\t'));
    const QStringList widths = widthsText.split(QLatin1Char(','));
    if (order.size() != identifiers.size() || widths.size() != identifiers.size()) {
        return std::nullopt;
    }
    // Equal counts, known identifiers and no repeats together make order a rearrangement of
    // identifiers. With a, b and c configured, a saved a, a, b fails at the second a. One bad
    // width discards the whole record, not just that column.
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (IndexOf(identifiers, order.at(i)) < 0 || IndexOf(order.mid(0, i), order.at(i)) >= 0
            || !AcceptableWidth(widths.at(i))) {
            return std::nullopt;
        }
    }
    return std::make_pair(order, widths);
}

// The order is brought about by labelling, not by moving sections: logical column k takes the k-th
// identifier of order. With identifiers name, size and order size, name, logical column 0 becomes
// size, and given is 1, which finds its header text. widths runs parallel to order, not to
// identifiers.
void SidebarTableBVK::ApplyColumns(const QStringList& identifiers, const QStringList& headers, const QStringList& order,
                                   const QStringList& widths)
{
    QHeaderView* header = horizontalHeader();
    setColumnCount(static_cast<int>(identifiers.size()));
    // Display positions start out as the columns themselves.
    for (int logical = 0; logical < columnCount(); ++logical) {
        // Undoes earlier moves by the user. Going upwards, each step settles one position that the
        // later steps no longer touch.
        header->moveSection(header->visualIndex(logical), logical);
    }
    header->setMinimumSectionSize(kMinimumWidth);
    for (int k = 0; k < columnCount(); ++k) {
        const QString& identifier = order.at(k);
        const qsizetype given = IndexOf(identifiers, identifier);
        auto* headerItem = new QTableWidgetItem(headers.at(given));
        headerItem->setData(kIdentifierRole, identifier);
        // The table takes over the header item and drops the one it had for that column.
        setHorizontalHeaderItem(k, headerItem);
    }
    mFillingColumn = -1;
    for (int k = 0; k < columnCount(); ++k) {
        const QString& width = widths.at(k);
        // Every column, the "*" one too, can be sized by the user.
        header->setSectionResizeMode(k, QHeaderView::Interactive);
        // Saved widths are digits only, so a "*" can come only from the default widths. If it
        // appears twice, the last one fills.
        if (width.trimmed() == QLatin1String("*")) {
            mFillingColumn = k;
            continue;
        }
        bool ok = false;
        const int points = width.trimmed().toInt(&ok);
        // A width that is no number leaves the section at its present size.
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
    // Comes last because it needs the final widths of the other columns.
    FitFillingColumn();
}

void SidebarTableBVK::FitFillingColumn()
{
    if (mFillingColumn < 0 || mFillingColumn >= columnCount() || mFitting) {
        return;
    }
    QHeaderView* header = horizontalHeader();
    int others = 0;
    for (int logical = 0; logical < columnCount(); ++logical) {
        if (logical != mFillingColumn) {
            others += header->sectionSize(logical);
        }
    }
    // Event_ColumnResized ignores resizes while this is set; otherwise this one would free the
    // very column being fitted. With a viewport of 500 and 480 taken, the remaining 20 is raised
    // to 40.
    mFitting = true;
    header->resizeSection(mFillingColumn, std::max(kMinimumWidth, viewport()->width() - others));
    mFitting = false;
}

void SidebarTableBVK::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    FitFillingColumn();
}

void SidebarTableBVK::SaveColumnLayout()
{
    if (mRestoringColumnLayout || mColumnPreferenceKey.Name.isEmpty() || columnCount() == 0) {
        return;
    }
    QStringList order;
    QStringList widths;
    for (int k = 0; k < columnCount(); ++k) {
        const QString identifier = ColumnIdentifierAt(k);
        if (identifier.isEmpty() || IndexOf(order, identifier) >= 0) {
            // A column without an identifier, or with a repeated one, stops the save before
            // anything is written, so the earlier record stays.
            return;
        }
        order.append(identifier);
        // k is a display position, while sectionSize wants the logical column.
        const int width = horizontalHeader()->sectionSize(LogicalColumn(k));
        // A section 5200 wide is saved as 4000, so AcceptableWidth takes it on reading.
        widths.append(QString::number(std::max(kMinimumWidth, std::min(kMaximumWidth, width))));
    }
    const QString orderText = order.join(QLatin1Char('\t'));
    const QString widthsText = widths.join(QLatin1Char(','));
    const QVariantMap record{{QStringLiteral("version"), QStringLiteral("1")},
                             {QStringLiteral("order"), orderText},
                             {QStringLiteral("widths"), widthsText}};
    try {
        CorePreferences::SetPrefsDictionaryValue(mColumnPreferenceKey, record);
        CorePreferences::Synchronize();
        // Reading back serves the log only: a difference is reported, and the save is not
        // repeated.
        const std::optional<QVariantMap> stored = CorePreferences::GetPrefsDictionaryValue(mColumnPreferenceKey);
        if (!stored) {
            CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel table layout could not be read back after saving."));
            return;
        }
        if (!UniversalExtension::SameText(stored->value(QStringLiteral("order")).toString(), orderText)
            || !UniversalExtension::SameText(stored->value(QStringLiteral("widths")).toString(), widthsText)) {
            CoreBasicUI::DebugLogBVK(
                QStringLiteral("Vantrel table layout did not match the saved column arrangement."));
        }
    } catch (const std::exception& error) {
        // The exception ends here, so a failed save leaves the columns as they are on screen.
        CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel table layout could not be saved: ")
                                 + QString::fromUtf8(error.what()));
    }
}

QString SidebarTableBVK::ColumnIdentifierAt(qint64 column) const
{
    const int logical = LogicalColumn(column);
    const QTableWidgetItem* headerItem = logical >= 0 ? horizontalHeaderItem(logical) : nullptr;
    if (!headerItem) {
        return QString();
    }
    const QVariant tag = headerItem->data(kIdentifierRole);
    return tag.typeId() == QMetaType::QString ? tag.toString() : QString();
}

qint64 SidebarTableBVK::ColumnForIdentifier(const QString& identifier) const
{
    // Searched anew from left to right on each call, because the user can move columns at any
    // time.
    for (qint64 k = 0; k < columnCount(); ++k) {
        if (UniversalExtension::SameText(ColumnIdentifierAt(k), identifier)) {
            return k;
        }
    }
    return -1;
}

void SidebarTableBVK::Event_ColumnReordered()
{
    SaveColumnLayout();
    viewport()->update();
}

void SidebarTableBVK::Event_ColumnResized(int logicalIndex)
{
    // The "*" column follows the window and the other columns; once the
    // user sizes it, it keeps the user's width.
    if (mRestoringColumnLayout || mFitting) {
        return;
    }
    // Sizing the "*" column frees it until the next ConfigureColumns; sizing another makes it take
    // up the difference.
    if (logicalIndex == mFillingColumn) {
        mFillingColumn = -1;
    } else {
        FitFillingColumn();
    }
    // A drag reports many steps. They are only noted as pending here, so the preferences are not
    // written at each one.
    if (QGuiApplication::mouseButtons() & Qt::LeftButton) {
        mResizePending = true;
        return;
    }
    SaveColumnLayout();
}
