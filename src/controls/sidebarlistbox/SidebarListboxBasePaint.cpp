/*
 * Draws the cells, their check boxes and triangles, the empty rows below the last one and the drop
 * line. Qt's paint event calls drawRow for the existing rows, which passes each cell to its item
 * delegate; the rows past the end go straight to PaintCellAt. Both ways use PaintRowCells for the
 * column positions, so the columns line up all the way down. Sizes and offsets used here have to
 * match the press areas in mousePressEvent.
 */
#include "controls/sidebarlistbox/SidebarListboxBase.h"

#include "controls/sidebarlistbox/SidebarListboxColors.h"
#include "controls/sidebarlistbox/SidebarListboxGraphics.h"
#include "controls/sidebarlistbox/SidebarListboxModel.h"

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>

QString SidebarListboxBase::FontName() const
{
    return QFontInfo(font()).family();
}

// Returns the size as it was set, with its fraction; if none above 0 was set, the pixel size of
// the font really in use.
double SidebarListboxBase::FontSize() const
{
    return mFontSize > 0 ? mFontSize : double(QFontInfo(font()).pixelSize());
}

// The font gets whole pixels, at least 1: 12.5 becomes 13, while FontSize still answers 12.5. A
// size of 0 or less leaves the font itself as it is.
void SidebarListboxBase::SetFontSize(double size)
{
    mFontSize = float(size);
    if (size > 0) {
        QFont changed = font();
        changed.setPixelSize(std::max(1, int(size + 0.5)));
        setFont(changed);
    }
    Refresh();
}

// An immediate refresh paints before it returns; otherwise Qt gathers several requests into one
// later paint.
void SidebarListboxBase::Refresh(bool immediately)
{
    if (immediately) {
        viewport()->repaint();
    } else {
        viewport()->update();
    }
}

// A negative row stands for all rows and a column out of range for the full width, so (-1, 2)
// refreshes the whole of column 2. A row scrolled out of view is skipped.
void SidebarListboxBase::RefreshCell(qint64 row, qint64 column)
{
    QRect area = viewport()->rect();
    if (row >= 0) {
        const qint64 top = RowTop(row);
        if (top + RowHeight() <= 0 || top >= area.height()) {
            return;
        }
        area.setTop(int(top));
        // Has to follow setTop, which moves the upper edge but leaves the bottom where it was.
        area.setHeight(int(RowHeight()));
    }
    if (column >= 0 && column < ColumnCount()) {
        area.setLeft(header()->sectionViewportPosition(int(column)));
        area.setWidth(header()->sectionSize(int(column)));
    }
    viewport()->update(area);
}

// Also called for rows past the last one; the row count is tested first so that no selection is
// looked up for them.
bool SidebarListboxBase::PaintCellBackground(SidebarListboxGraphics& g, qint64 row, qint64)
{
    g.DrawingColor = row < RowCount() && RowSelectedAt(row) ? SidebarListboxColors::DarkHighlight()
                                                            : SidebarListboxColors::TableBackground();
    g.FillRectangle(0, 0, g.Width(), g.Height());
    return true;
}

bool SidebarListboxBase::PaintCellText(SidebarListboxGraphics& g, qint64 row, qint64 column, qint64 x, qint64 y)
{
    // The colour stays set in the graphics object, and PaintCellAt fills the triangle with it
    // afterwards. An override that picks another colour changes the triangle too.
    g.DrawingColor = SidebarListboxColors::Text();
    g.DrawText(CellTextAt(row, column), double(x), double(y), g.Width() - double(x), true);
    return true;
}

// Moves the origin to the cell's corner, so the hooks draw from 0, 0. The clip is intersected with
// the one already set, which keeps a cell from drawing beyond the area being painted. Rows past
// the end get just their background.
void SidebarListboxBase::PaintCellAt(QPainter* painter, const QRect& rect, qint64 row, qint64 column)
{
    painter->save();
    painter->translate(rect.topLeft());
    painter->setClipRect(QRect(0, 0, rect.width(), rect.height()), Qt::IntersectClip);
    SidebarListboxGraphics g(painter, rect.width(), rect.height());
    PaintCellBackground(g, row, column);
    if (row >= 0 && row < RowCount() && column < ColumnCount()) {
        const double ascent = g.FontAscent();
        // Passes the baseline that centres the ascent in the row: an ascent of 12 in a row of 20
        // gives 16.
        PaintCellText(g, row, column, 4, qint64(ascent + (double(RowHeight()) - ascent) / 2));
        const SidebarListboxBaseCell* cell = mModel->Row(int(row)).CellOrNull(int(column));
        // Equals kTriangleRoom in the press handling, so the box is drawn where a press toggles
        // it.
        const qint64 triangleRoom = column == 0 && mAllowExpandableRows ? 16 : 0;
        if (cell && cell->Type == 2) {
            QStyleOptionButton box;
            box.rect = QRect(int(4 + triangleRoom), int((RowHeight() - 16) / 2), 16, 16);
            box.state = QStyle::State_Enabled | (cell->Checked ? QStyle::State_On : QStyle::State_Off);
            style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, this);
        }
        if (triangleRoom > 0 && mModel->Row(int(row)).Expandable) {
            // The disclosure triangle, in the colour of the cell's text.
            const double left = 4 + double(DisclosureIndent(row));
            const double middle = double(RowHeight()) / 2;
            QPainterPath triangle;
            if (mModel->Row(int(row)).Expanded) {
                triangle.moveTo(left + 3, middle - 3);
                triangle.lineTo(left + 13, middle - 3);
                triangle.lineTo(left + 8, middle + 3);
            } else {
                triangle.moveTo(left + 5, middle - 5);
                triangle.lineTo(left + 11, middle);
                triangle.lineTo(left + 5, middle + 5);
            }
            triangle.closeSubpath();
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->fillPath(triangle, g.DrawingColor);
        }
    }
    painter->restore();
}

void SidebarListboxBase::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    PaintRowCells(painter, option.rect.top(), [&](int column, const QRect& rect) {
        cell.rect = rect;
        itemDelegateForIndex(mModel->index(index.row(), column))
            ->paint(painter, cell, mModel->index(index.row(), column));
    });
}

// Goes through the columns in the order they are shown and calls back for each one at least partly
// in view. Hidden columns take no room.
void SidebarListboxBase::PaintRowCells(QPainter* painter, int top,
                                       const std::function<void(int column, const QRect& rect)>& paintCell) const
{
    const int height = int(RowHeight());
    const int width = viewport()->width();
    int right = 0;
    for (int visual = 0; visual < header()->count(); ++visual) {
        const int column = header()->logicalIndex(visual);
        if (column < 0 || header()->isSectionHidden(column)) {
            continue;
        }
        const int left = header()->sectionViewportPosition(column);
        const int size = header()->sectionSize(column);
        // Noted before the check for visibility, so that columns scrolled out of view count as
        // well.
        right = std::max(right, left + size);
        if (left + size <= 0 || left >= width) {
            continue;
        }
        paintCell(column, QRect(left, top, size, height));
    }
    // Fills what lies right of the last column: with columns ending at 300 in an area 400 wide,
    // the strip from 300 to 399.
    if (right < width) {
        painter->fillRect(QRect(right, top, width - right, height), SidebarListboxColors::TableBackground());
    }
}

void SidebarListboxBase::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    // Qt paints nothing past the last row; the list paints those rows too,
    // numbered on from the last one, so its look runs to the bottom.
    QPainter painter(viewport());
    const int height = int(RowHeight());
    const int width = viewport()->width();
    const QRect dirty = event->rect();
    // The first row number after the real ones, or the scroll position if that is further on.
    // Three rows of 20 without scrolling start the empty rows at y = 60.
    qint64 row = std::max(RowCount(), ScrollPosition());
    for (qint64 top = RowTop(row); top < viewport()->height(); top += height, ++row) {
        // The bottom of a QRect is its last pixel inside, hence the added 1.
        if (top + height <= dirty.top() || top >= dirty.bottom() + 1) {
            continue;
        }
        PaintRowCells(&painter, int(top),
                      [&](int column, const QRect& rect) { PaintCellAt(&painter, rect, row, column); });
    }
    // Painted last so that it lies over the rows, with one pixel on each side of the gap.
    if (mDropRow >= 0) {
        const int y = int(RowTop(mDropRow));
        painter.fillRect(QRect(0, y - 1, width, 2), SidebarListboxColors::SelectedContentBackground());
    }
}
