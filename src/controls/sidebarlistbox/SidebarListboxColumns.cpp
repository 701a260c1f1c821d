/*
 * Fits column widths to their contents and decides which column orders the rows and how two rows
 * compare. The setters and PressHeader give the heading index and the sorting column the same
 * value. SortKeys reads each row's text once for a plain sort, while RowComparison judges one pair
 * at a time and also covers the holder's callback and cell tags. Both must rank plain texts alike,
 * so a change to one needs the same change in the other.
 */
#include "controls/sidebarlistbox/SidebarListbox.h"

#include "controls/sidebarlistbox/SidebarListboxGraphics.h"
#include "foundation/OutOfBoundsException.h"
#include "foundation/TextConversions.h"
#include "foundation/VariantKinds.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>

namespace {

// The numeric test, with the common case of a text that starts with a letter
// turned away before the full reading.
bool TextIsNumeric(const QString& text)
{
    for (const QChar c : text) {
        if (c.isSpace()) {
            continue;
        }
        // Only the first character that is not a space is tested. A text like "12a" passes here
        // and is left to the full reading, as is an empty one.
        if (!c.isDigit() && c != u'-' && c != u'+' && c != u'.') {
            return false;
        }
        break;
    }
    return TextConversions::IsNumeric(text);
}

bool IsDate(const QVariant& value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QDateTime || id == QMetaType::QDate;
}

bool IsNumericValue(const QVariant& value)
{
    if (VariantKinds::IsNumericKind(value.metaType().id())) {
        return true;
    }
    return value.metaType().id() == QMetaType::QString && TextIsNumeric(value.toString());
}

double NumberOf(const QVariant& value)
{
    if (VariantKinds::IsNumericKind(value.metaType().id())) {
        return value.toDouble();
    }
    return TextConversions::Val(value.toString());
}

QDateTime DateOf(const QVariant& value)
{
    // A bare date counts as the start of its day, so it can be compared with a date and time.
    return value.metaType().id() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
}

qint64 Order(double a, double b)
{
    return a > b ? 1 : (a < b ? -1 : 0);
}

} // namespace

void SidebarListbox::AdjustColumnWidths(bool allowShrink)
{
    // The single pixel only gives the painter a surface to measure text on.
    QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&surface);
    SidebarListboxGraphics g(&painter, 1, 1);
    g.FontName = CellTextFont();
    g.FontSize = double(float(CellFontSize()));

    const qint64 rows = RowCount();
    const qint64 columns = ColumnCount();
    qint64 total = 0;
    bool changed = false;
    for (qint64 column = 0; column < columns; ++column) {
        const qint64 current = ColumnWidthActual(column);
        // With shrinking allowed the contents alone set the width; otherwise the present width is
        // the least it can be.
        qint64 width = allowShrink ? 0 : current;
        bool measured = false;
        // The row loop leaves Bold as the last row had it, which would widen the next heading.
        g.Bold = false;
        const qint64 header = qint64(g.TextWidth(HeaderAt(column)) + 12 + 4);
        if (width < header) {
            width = header;
            measured = true;
        }
        if (rows == 0) {
            // Without rows a column never shrinks, and it grows only when allowShrink is set. With
            // a width of 50 and a heading that needs 80, the result is 80 with the flag and 50
            // without.
            width = allowShrink ? std::max(current, width) : current;
            measured = width != current && measured;
        } else {
            for (qint64 row = 0; row < rows; ++row) {
                qint64 custom = 0;
                if (Events.GetCustomCellWidth && Events.GetCustomCellWidth(row, column, custom)) {
                    if (custom > width) {
                        width = custom;
                        measured = true;
                    }
                    // The holder's width replaces the text measure even when it is the smaller
                    // one.
                    continue;
                }
                g.Bold = CellBoldAt(row, column);
                // A text 60 wide with an indent of 20 needs 88.
                const qint64 cell = qint64(g.TextWidth(CellTextAt(row, column))
                                           + double(AbsoluteCellTextIndent(row, column)) + 8);
                if (width < cell) {
                    width = cell;
                    measured = true;
                }
            }
        }
        // The disclosure triangle's room is added to a width that was
        // measured, never to the width the column already had, so a second
        // call leaves the column as the first one made it.
        if (column == 0 && AllowExpandableRows() && measured) {
            width += 13;
        }
        const qint64 minimum = ColumnMinWidthActual(column);
        // A minimum of -1 means the column has none.
        if (minimum != -1 && width < minimum) {
            width = minimum;
        }
        if (width != current) {
            SetColumnWidthActual(column, width);
            changed = true;
        }
        total += width;
    }
    if (HasHorizontalScrollbar() && changed && viewport()->width() < total) {
        // Reached when a width changed and the columns no longer fit the view. The widths are set
        // with an extra comma first, so the second call brings a text that differs from the one
        // before it.
        const QString text = ColumnWidths();
        if (ColumnWidths() == text) {
            SetColumnWidths(text + QStringLiteral(","));
        }
        SetColumnWidths(text);
    }
}

QString SidebarListbox::GetActualColumnWidths(qint64 minimum) const
{
    QStringList widths;
    for (qint64 column = 0; column < ColumnCount(); ++column) {
        // Widths of 40 and 120 with a minimum of 50 give "50,120".
        widths.append(QString::number(std::max(double(ColumnWidthActual(column)), double(minimum)), 'g', 15));
    }
    return widths.join(u',');
}

void SidebarListbox::SetColumnCount(qint64 count)
{
    if (count < 1) {
        throw OutOfBoundsException();
    }
    // Going from 5 columns to 3 clears a sort on column 3 but keeps one on column 2. This runs
    // before the base drops the columns, so neither index is left pointing past the end.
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
        // A column past the end turns sorting off. The nested call cannot recurse again, as -1 is
        // never past the end.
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
    // Both indexes are set before the base handles the press, so it already sees the new column.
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
    if (Events.RowComparison || CompareRowsCellTag || column < 0) {
        // Keys carry only text and its number, so none are built where the callback or the tags
        // decide.
        return {};
    }
    std::vector<SortKey> keys;
    keys.reserve(size_t(RowCount()));
    for (qint64 row = 0; row < RowCount(); ++row) {
        SortKey key;
        key.Text = CellTextAt(row, column);
        key.Numeric = TextIsNumeric(key.Text);
        // Read for texts that are not numeric too, since one numeric text is enough to compare
        // both by number.
        key.Number = TextConversions::Val(key.Text);
        keys.push_back(std::move(key));
    }
    return keys;
}

// True means that result holds the order; false means that no order was decided here.
bool SidebarListbox::RowComparison(qint64 row1, qint64 row2, qint64 column, qint64& result)
{
    if (Events.RowComparison && Events.RowComparison(row1, row2, column, result)) {
        return true;
    }
    if (column == -1) {
        return false;
    }
    if (!CompareRowsCellTag) {
        const QString t1 = CellTextAt(row1, column);
        const QString t2 = CellTextAt(row2, column);
        // One numeric text makes the pair compare by value, so "10" sorts after "9". Two plain
        // texts are left undecided.
        if (!TextIsNumeric(t1) && !TextIsNumeric(t2)) {
            return false;
        }
        result = Order(TextConversions::Val(t1), TextConversions::Val(t2));
        return true;
    }
    const QVariant a = CellTagAt(row1, column);
    const QVariant b = CellTagAt(row2, column);
    const bool aNil = !a.isValid() || a.isNull();
    const bool bNil = !b.isValid() || b.isNull();
    if (aNil && bNil) {
        return false;
    }
    if (IsDate(a) || IsDate(b)) {
        // A date sorts before a tag that is not one, an empty tag included.
        if (!IsDate(a)) {
            result = 1;
        } else if (!IsDate(b)) {
            result = -1;
        } else {
            const QDateTime da = DateOf(a);
            const QDateTime db = DateOf(b);
            result = da > db ? 1 : (da < db ? -1 : 0);
        }
        return true;
    }
    // Stands before the test for empty tags, so an empty tag reads as false here and ties with a
    // false one.
    if (a.metaType().id() == QMetaType::Bool || b.metaType().id() == QMetaType::Bool) {
        const bool ba = a.toBool();
        const bool bb = b.toBool();
        result = ba && !bb ? 1 : (!ba && bb ? -1 : 0);
        return true;
    }
    if (aNil || bNil) {
        // An empty tag sorts before a filled one.
        result = aNil && !bNil ? -1 : (bNil && !aNil ? 1 : 0);
        return true;
    }
    if (IsNumericValue(a) || IsNumericValue(b)) {
        result = Order(NumberOf(a), NumberOf(b));
        return true;
    }
    // Only the sign of result matters, as the comparison may return values beyond 1 and -1.
    result = QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    return true;
}
