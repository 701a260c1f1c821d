#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QPainter;
class QStyleOptionViewItem;

// Paints a cell of one of the program's tables: the style's background and
// selection, then the cell's text on one line, cut with an ellipsis where
// the cell ends. A table that draws more (a picture, badges, colours of its
// own) does so in the hook, with the painter already prepared.
namespace TableCellPainter {

// What the hook gets. The painter's origin is the cell's top-left corner,
// it is clipped to the cell and holds the cell's font and text colour.
struct CellText {
    QSize Size;
    QString Text;
    // Where the text starts and its baseline.
    int X = 0;
    int Y = 0;
    bool Selected = false;
};

// Draws the text itself and returns true, or returns false to leave it to
// the default; it may change the painter's pen for the default.
using TextHook = std::function<bool(QPainter* g, const CellText& cell)>;

// option has been initialised for the cell's index; the text starts
// textOffset after the cell's margin.
void Paint(QPainter* painter, const QStyleOptionViewItem& option, int textOffset, const TextHook& paintText = {});

} // namespace TableCellPainter
