#include "controls/sidebarlistbox/SidebarListbox.h"

#include "foundation/GlobalMethodsConversions.h"
#include "foundation/OutOfBoundsException.h"

namespace {

// The numeric test, with the common case of a text that starts with a letter
// turned away before the full reading.
bool TextIsNumeric(const QString& text)
{
    for (const QChar c : text) {
        if (c.isSpace()) {
            continue;
        }
        if (!c.isDigit() && c != u'-' && c != u'+' && c != u'.') {
            return false;
        }
        break;
    }
    return GlobalMethods::Conversions::IsNumeric(text);
}

qint64 Order(double a, double b)
{
    return a > b ? 1 : (a < b ? -1 : 0);
}

} // namespace

void SidebarListbox::SetColumnCount(qint64 count)
{
    if (count < 1) {
        throw OutOfBoundsException();
    }
    if (count < ColumnCount() && (HeadingIndex() > count - 1 || SortingColumn() > count - 1)) {
        SetHeadingIndex(-1);
        SetSortingColumn(-1);
    }
    SidebarListboxBase::SetColumnCount(count);
}

void SidebarListbox::SetSortingColumn(qint64 column)
{
    if (column == SortingColumn()) {
        return;
    }
    if (column > ColumnCount() - 1) {
        SetSortingColumn(-1);
        return;
    }
    SidebarListboxBase::SetHeadingIndex(column);
    SidebarListboxBase::SetSortingColumn(column);
}

void SidebarListbox::SetHeadingIndex(qint64 column)
{
    SidebarListboxBase::SetHeadingIndex(column);
    SidebarListboxBase::SetSortingColumn(column);
}

void SidebarListbox::PressHeader(qint64 column)
{
    if (column == SortingColumn()) {
        return;
    }
    SidebarListboxBase::SetHeadingIndex(column);
    SidebarListboxBase::SetSortingColumn(column);
    SidebarListboxBase::PressHeader(column);
}

bool SidebarListbox::HeaderPressed(qint64 column)
{
    return Events.HeaderPressed && Events.HeaderPressed(column);
}

std::vector<SidebarListboxBase::SortKey> SidebarListbox::SortKeys(qint64 column)
{
    // As RowComparison below decides for two rows of plain texts.
    if (Events.RowComparison || column < 0) {
        return {};
    }
    std::vector<SortKey> keys;
    keys.reserve(size_t(RowCount()));
    for (qint64 row = 0; row < RowCount(); ++row) {
        SortKey key;
        key.Text = CellTextAt(row, column);
        key.Numeric = TextIsNumeric(key.Text);
        key.Number = GlobalMethods::Conversions::Val(key.Text);
        keys.push_back(std::move(key));
    }
    return keys;
}

bool SidebarListbox::RowComparison(qint64 row1, qint64 row2, qint64 column, qint64& result)
{
    if (Events.RowComparison && Events.RowComparison(row1, row2, column, result)) {
        return true;
    }
    if (column == -1) {
        return false;
    }
    const QString t1 = CellTextAt(row1, column);
    const QString t2 = CellTextAt(row2, column);
    if (!TextIsNumeric(t1) && !TextIsNumeric(t2)) {
        return false;
    }
    result = Order(GlobalMethods::Conversions::Val(t1), GlobalMethods::Conversions::Val(t2));
    return true;
}
