#include "programwindows/processes/ProcessRowDelegate.h"

#include "controls/table/TableWarningPainter.h"
#include "foundation/PictureBVK.h"
#include "platform/Appearance.h"
#include "programwindows/processes/ProcessListModel.h"

#include <QApplication>
#include <QPainter>

#include <memory>

namespace {

constexpr double kRowPictureSide = 16.0;
constexpr double kRowPictureLeft = 4.0;

QColor AlertRed()
{
    return Platform::DesktopAppearance().IsDark() ? QColor(0xFF, 0x45, 0x3A) : QColor(0xFF, 0x3B, 0x30);
}

} // namespace

void ProcessRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const QRect cell = option.rect;
    if (cell.width() < 1 || cell.height() < 1) {
        return;
    }
    const auto picture = index.data(ProcessListModel::kPictureRole).value<std::shared_ptr<PictureBVK>>();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
    const QPalette::ColorGroup group = (opt.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    const bool selected = opt.state & QStyle::State_Selected;
    const QFontMetrics metrics(opt.font);
    const int x = margin + (picture ? kPictureOffset : 0);
    const int y = (cell.height() - metrics.height()) / 2 + metrics.ascent();

    painter->save();
    painter->translate(cell.topLeft());
    painter->setClipRect(QRect(QPoint(0, 0), cell.size()));
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    if (picture) {
        const qreal ratio = opt.widget ? opt.widget->devicePixelRatioF() : 1.0;
        const QImage& chosen = ratio > 1.0 && !picture->Pic2x.isNull() ? picture->Pic2x : picture->Pic;
        if (!chosen.isNull()) {
            painter->save();
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawImage(QRectF(kRowPictureLeft, (cell.height() - kRowPictureSide) / 2.0, kRowPictureSide,
                                      kRowPictureSide),
                               chosen);
            painter->restore();
        }
    }
    if (!selected && index.data(ProcessListModel::kAlertRole).toBool()) {
        painter->setPen(AlertRed());
    }
    const qint64 flags = index.data(ProcessListModel::kWarningFlagsRole).toLongLong();
    if (flags != 0) {
        TableWarningPainter::PaintWarningName(painter, cell.width(), cell.height(), text, flags, x, y, selected);
    } else {
        painter->drawText(QPoint(x, y),
                          metrics.elidedText(text, Qt::ElideRight, std::max(0, cell.width() - x - margin)));
    }
    painter->restore();
}
