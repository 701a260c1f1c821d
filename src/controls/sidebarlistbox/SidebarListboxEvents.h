#pragma once

#include <QString>

#include <functional>
#include <memory>

class DualPicture;
class QMenu;
class QMimeData;
class SidebarListboxGraphics;

// The events a list box raises to the window that holds it. An event the
// holder leaves empty is not raised; one with a Boolean answer counts as
// false, RowPictureRequested as no picture.
struct SidebarListboxEvents {
    // True: the key is consumed.
    std::function<bool(const QString& key)> KeyDown;
    // Up and Down before the list moves its selection; Left and Right when
    // no row is selected to expand or collapse. True: consumed.
    std::function<bool(Qt::Key key)> ArrowKeyDown;
    std::function<void()> SelectionChanged;
    std::function<void()> Opening;
    // True: the holder drew the cell's text and the list draws none.
    std::function<bool(SidebarListboxGraphics& g, qint64 row, qint64 column, qint64 x, qint64 y)> PaintCellText;
    std::function<bool(SidebarListboxGraphics& g, qint64 row, qint64 column)> PaintCellBackground;
    std::function<std::shared_ptr<DualPicture>(qint64 row)> RowPictureRequested;
    std::function<bool(qint64 newPosition, qint64 parentRow)> DragReorderRows;
    // columnX is x less the widths of the columns left of the pressed one.
    std::function<bool(qint64 x, qint64 y, qint64 columnX, qint64 row, qint64 column)> MouseDown;
    std::function<void(qint64 x, qint64 y)> MouseUp;
    std::function<void(qint64 x, qint64 y)> MouseDrag;
    std::function<void(qint64 row)> RowCollapsed;
    // True: the holder filled the drag.
    std::function<bool(QMimeData& drag, qint64 row)> DragRow;
    // True: result (positive when row1 sorts after row2) decides the order.
    std::function<bool(qint64 row1, qint64 row2, qint64 column, qint64& result)> RowComparison;
    // True: width (0 on entry) is the cell's width.
    std::function<bool(qint64 row, qint64 column, qint64& width)> GetCustomCellWidth;
    std::function<void(qint64 x, qint64 y)> MouseMove;
    std::function<bool(QMenu* base, qint64 x, qint64 y)> ConstructContextualMenu;
    std::function<bool(qint64 column)> HeaderPressed;
    std::function<void(qint64 row)> RowExpanded;
    std::function<void(const QString& key)> KeyUp;
    std::function<void(qint64 row, qint64 column)> CellAction;
    std::function<void()> UpdateScrollbar;
    // True: the list does not scroll.
    std::function<bool(qint64 x, qint64 y, qint64 deltaX, qint64 deltaY)> MouseWheel;
    // True: the list's own double-click handling is skipped.
    std::function<bool()> DoublePressed;
    std::function<bool(qint64 row, qint64 column, qint64 x, qint64 y)> CellPressed;
    std::function<void()> MouseExit;
    std::function<void()> FocusLost;
    std::function<void()> FocusReceived;
};
