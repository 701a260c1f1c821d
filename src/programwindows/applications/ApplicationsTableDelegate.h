#pragma once

#include "controls/table/SidebarTableDelegate.h"

// The Menu Items lists' cells. In a selected row an item's icon stands on a
// small plate of the list's own background: drawn straight on the
// highlight, an icon of the highlight's colour (a blue one) would vanish.
class ApplicationsTableDelegate : public SidebarTableDelegate {
    Q_OBJECT
public:
    using SidebarTableDelegate::SidebarTableDelegate;

    // Where the table draws a cell's picture, in the cell's coordinates.
    static QRectF PictureFrame(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
