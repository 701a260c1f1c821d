/*
 * Paints a cell by handing TableCellPainter a callback for the text step. The callback draws the
 * picture, sets the alert colour, and returns true when it has painted the name with its badges
 * itself, false otherwise. All it draws by is read from the index's roles, so columns without
 * picture or flags pass through the same code.
 */
#include "programwindows/processes/ProcessRowDelegate.h"

#include "controls/table/TableCellPainter.h"
#include "controls/table/TableWarningPainter.h"
#include "foundation/DualPicture.h"
#include "platform/Appearance.h"
#include "programwindows/processes/ProcessListModel.h"

#include <QPainter>

#include <memory>

namespace {

// In logical units. With its backing the picture spans 2 to 22, ending before the text offset of
// 26.
constexpr double kRowPictureSide = 16.0;
constexpr double kRowPictureLeft = 4.0;
constexpr double kRowPictureBacking = 2.0;

QColor AlertRed()
{
    return Platform::DesktopAppearance().IsDark() ? QColor(0xFF, 0x45, 0x3A) : QColor(0xFF, 0x3B, 0x30);
}

} // namespace

void ProcessRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // An empty variant converts to a null pointer, which means no picture and no text offset.
    const auto picture = index.data(ProcessListModel::kPictureRole).value<std::shared_ptr<DualPicture>>();
    const qreal ratio = opt.widget ? opt.widget->devicePixelRatioF() : 1.0;
    const auto paintText = [&](QPainter* g, const TableCellPainter::CellText& cell) {
        if (picture) {
            const QImage& chosen = ratio > 1.0 && !picture->Pic2x.isNull() ? picture->Pic2x : picture->Pic;
            if (!chosen.isNull()) {
                // Keeps the missing pen, brush and render hints set here from reaching the text
                // drawn afterwards.
                g->save();
                g->setRenderHint(QPainter::SmoothPixmapTransform);
                const QRectF frame(kRowPictureLeft, (cell.Size.height() - kRowPictureSide) / 2.0, kRowPictureSide,
                                   kRowPictureSide);
                // The picture is drawn as it is; on the highlight it gets the
                // list's own background, or a blue icon would melt into a
                // blue highlight.
                if (cell.Selected) {
                    g->setRenderHint(QPainter::Antialiasing);
                    g->setPen(Qt::NoPen);
                    g->setBrush(opt.palette.color(QPalette::Active, QPalette::Base));
                    g->drawRoundedRect(frame.adjusted(-kRowPictureBacking, -kRowPictureBacking, kRowPictureBacking,
                                                      kRowPictureBacking),
                                       3.0, 3.0);
                }
                g->drawImage(frame, chosen);
                g->restore();
            }
        }
        // Set after restore(), which would undo it. Selected rows keep the highlight's own text
        // colour.
        if (!cell.Selected && index.data(ProcessListModel::kAlertRole).toBool()) {
            g->setPen(AlertRed());
        }
        // Columns without flags give an empty variant, which reads as 0.
        const qint64 flags = index.data(ProcessListModel::kWarningFlagsRole).toLongLong();
        if (flags == 0) {
            return false;
        }
        TableWarningPainter::PaintWarningName(g, cell.Size.width(), cell.Size.height(), cell.Text, flags, cell.X,
                                              cell.Y, cell.Selected);
        return true;
    };
    TableCellPainter::Paint(painter, opt, picture ? kPictureOffset : 0, paintText);
}
