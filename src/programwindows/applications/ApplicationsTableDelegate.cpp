/*
 * Draws the cell through the base delegate and then, for a selected cell whose tag holds a
 * picture, covers the icon with a rounded plate and draws the picture again on top. Cells that are
 * not selected, or that carry no picture, keep the base drawing.
 */
#include "programwindows/applications/ApplicationsTableDelegate.h"

#include "controls/table/SidebarTable.h"
#include "foundation/DualPicture.h"

#include <QHeaderView>
#include <QPainter>

namespace {

// The table's own picture place: 16 points, 4 from the cell's left edge.
constexpr double kPictureSide = 16.0;
constexpr double kPictureLeft = 4.0;
constexpr double kPlateMargin = 2.0;

} // namespace

QRectF ApplicationsTableDelegate::PictureFrame(const QRect& cell)
{
    // Centred in height: a cell 24 high puts the top at (24 - 16) / 2 = 4.
    return QRectF(kPictureLeft, (cell.height() - kPictureSide) / 2.0, kPictureSide, kPictureSide);
}

void ApplicationsTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    SidebarTableDelegate::paint(painter, option, index);
    auto* table = qobject_cast<SidebarTable*>(parent());
    if (!table || !(option.state & QStyle::State_Selected)) {
        return;
    }
    // The index carries the logical column, so it is turned into the place on screen first; the
    // two differ once columns have been moved.
    const QVariant tag = table->CellTagAt(index.row(), table->horizontalHeader()->visualIndex(index.column()));
    if (!tag.canConvert<std::shared_ptr<DualPicture>>()) {
        return;
    }
    const auto pair = tag.value<std::shared_ptr<DualPicture>>();
    if (!pair) {
        return;
    }
    const QImage& chosen = table->devicePixelRatioF() > 1.0 && !pair->Pic2x.isNull() ? pair->Pic2x : pair->Pic;
    if (chosen.isNull()) {
        return;
    }
    const QRectF picture = PictureFrame(option.rect);
    painter->save();
    painter->translate(option.rect.topLeft());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    painter->setBrush(option.palette.color(QPalette::Base));
    // The margin of 2 on each side makes the plate 20 by 20 around the 16 point picture.
    painter->drawRoundedRect(picture.adjusted(-kPlateMargin, -kPlateMargin, kPlateMargin, kPlateMargin), 3.0, 3.0);
    painter->drawImage(picture, chosen);
    painter->restore();
}
