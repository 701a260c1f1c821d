/*
 * Draws a table cell in two passes: the style paints everything but the text, then the hook or the
 * default code draws the text in cell coordinates. The painter's state is saved around the second
 * pass, so a hook's changes end with the cell.
 */
#include "controls/table/TableCellPainter.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace TableCellPainter {

void Paint(QPainter* painter, const QStyleOptionViewItem& option, int textOffset, const TextHook& paintText)
{
    QStyleOptionViewItem background(option);
    // With its text left in, the style would draw it beneath the text painted below.
    background.text.clear();
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

    const QRect cell = option.rect;
    if (cell.width() < 1 || cell.height() < 1) {
        return;
    }
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    const QPalette::ColorGroup group = (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    const bool selected = option.state & QStyle::State_Selected;
    const QFontMetrics metrics(option.font);
    const int x = margin + textOffset;
    // Centres the line and moves down to its baseline: a cell 24 high with a font 16 high and an
    // ascent of 12 gives 4 + 12 = 16.
    const int y = (cell.height() - metrics.height()) / 2 + metrics.ascent();

    painter->save();
    painter->translate(cell.topLeft());
    painter->setClipRect(QRect(QPoint(0, 0), cell.size()));
    painter->setFont(option.font);
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const CellText text{cell.size(), option.text, x, y, selected};
    if (!paintText || !paintText(painter, text)) {
        painter->drawText(QPoint(x, y),
                          metrics.elidedText(option.text, Qt::ElideRight, std::max(0, cell.width() - x - margin)));
    }
    painter->restore();
}

} // namespace TableCellPainter
