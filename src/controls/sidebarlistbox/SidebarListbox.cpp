/*
 * Handles the list's look settings, its opening, its selection rule and the tests for an active or
 * focused look. A setter that changes the look stores its value and then asks for a redraw.
 * Opening prepares rows, columns and the cell font before the holder's own Opening handler runs,
 * so that handler finds them ready.
 */
#include "controls/sidebarlistbox/SidebarListbox.h"

#include "controls/sidebarlistbox/SidebarListboxData.h"

#include <QScrollBar>

SidebarListbox::SidebarListbox(QWidget* parent)
    : SidebarListboxBase(parent)
{
    // The holder hears of scrolling when it happens, never from painting.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { UpdateScrollbar(); });
}

SidebarListbox::~SidebarListbox() = default;

void SidebarListbox::SetBackgroundStyle(qint64 style)
{
    mBackgroundStyle = style;
    // Here and in the setters below, -1 for row and column stands for every cell.
    RefreshCell(-1, -1);
}

void SidebarListbox::SetHasRightBorder(bool value)
{
    mHasRightBorder = value;
    RefreshCell(-1, -1);
}

void SidebarListbox::SetShowGridLines(bool value)
{
    mShowGridLines = value;
    RefreshCell(-1, -1);
}

void SidebarListbox::SetCellFontSize(qint64 size)
{
    mCellFontSize = size;
    RefreshCell(-1, -1);
}

void SidebarListbox::SetCellTextFont(const QString& font)
{
    mCellTextFont = font;
    RefreshCell(-1, -1);
}

void SidebarListbox::SetRoundedRowCorners(bool value)
{
    mRoundedRowCorners = value;
    RefreshCell(-1, -1);
}

void SidebarListbox::SetFontSize(double size)
{
    SidebarListboxBase::SetFontSize(size);
    // Goes through the setter, so the cells are redrawn too; 12.7 gives a cell size of 12.
    SetCellFontSize(qint64(float(size)));
}

void SidebarListbox::SetSelectedRowIndex(qint64 row)
{
    // Handled first because -1 is not a row and could not pass the bounds test below.
    if (row == -1) {
        SidebarListboxBase::SetSelectedRowIndex(-1);
        return;
    }
    if (RowInBounds(row) && !RowIsHeader(row)) {
        SidebarListboxBase::SetSelectedRowIndex(row);
    }
}

void SidebarListbox::UpdateScrollbar()
{
    if (Events.UpdateScrollbar) {
        Events.UpdateScrollbar();
    }
    // Rows may have been removed since the last scroll: with 5 rows and a position of 8, the
    // position becomes 5.
    if (RowCount() < ScrollPosition()) {
        SetScrollPosition(RowCount());
    }
    Refresh();
}

void SidebarListbox::Opening()
{
    mDragHighlightRow = -1;
    for (qint64 row = 0; row < RowCount(); ++row) {
        SetPrivateRowData(row, std::make_shared<SidebarListboxData>(nullptr, 0, QVariant()));
    }
    if (HasHeader()) {
        for (qint64 column = 0; column < ColumnCount(); ++column) {
            SetColumnMinWidthActual(column, 20);
        }
    }
    // An empty cell font means none was chosen; name and size are then both taken from the list,
    // replacing a cell size set alone. The fields are set directly, as UpdateScrollbar below
    // schedules the repaint.
    if (CellTextFont().isEmpty()) {
        mCellTextFont = FontName();
        mCellFontSize = qint64(float(FontSize()));
    }
    UpdateScrollbar();
    if (Events.Opening) {
        Events.Opening();
    }
}

bool SidebarListbox::HasActiveLook() const
{
    if (!Active() || !isEnabled()) {
        return false;
    }
    // The list's own switch and that of every control around it; the
    // window's is not looked at.
    for (const QWidget* control = this; control && !control->isWindow(); control = control->parentWidget()) {
        if (control->testAttribute(Qt::WA_ForceDisabled)) {
            return false;
        }
    }
    return true;
}

bool SidebarListbox::HasFocusedLook() const
{
    // HasFocus is the list's own public field, not QWidget::hasFocus().
    return HasActiveLook() && HasFocus;
}
