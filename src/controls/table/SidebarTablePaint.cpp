// The row marks, painted in place of a cell's text.
#include "controls/table/SidebarTable.h"
#include "foundation/TextValues.h"

#include "controls/table/TableWarningPainter.h"
#include "foundation/DualPicture.h"
#include "platform/Appearance.h"

#include <QPainter>

namespace {

constexpr double kPictureSide = 16.0;
constexpr double kPictureLeft = 4.0;
constexpr double kSeparatorInset = 6.0;

QColor SystemRed()
{
    return Platform::DesktopAppearance().IsDark() ? QColor(0xFF, 0x45, 0x3A) : QColor(0xFF, 0x3B, 0x30);
}

} // namespace

// Answers true when the cell's text has been dealt with and false to have the caller draw it. The
// separator is tried first and ends the call; a picture does not, so the text still follows it.
bool SidebarTable::PaintCellText(QPainter* g, const QSizeF& cell, qint64 row, qint64 column, qint64 x, qint64 y)
{
    if (!g || !ValidRow(row)) {
        return false;
    }
    const double width = cell.width();
    const double height = cell.height();
    // Column 0 stands for the whole row, so the cells of a row agree on whether they are selected.
    const bool selected = selectionModel() && selectionModel()->isSelected(model()->index(static_cast<int>(row), 0));
    const QVariant tag = CellTagAt(row, column);

    if (tag.typeId() == QMetaType::QString && TextValues::SameText(tag.toString(), kSeparatorTag)) {
        QColor colour = palette().color(QPalette::Mid);
        if (selected) {
            const bool focused = isActiveWindow() && hasFocus();
            colour = palette().color(focused ? QPalette::HighlightedText : QPalette::Text);
        }
        // Only the outer ends are inset, so the pieces drawn by neighbouring cells join up: with
        // two columns 100 wide the line runs from 6 to 100 in the first and from 0 to 94 in the
        // second. column must therefore be the display position.
        const double left = column == 0 ? kSeparatorInset : 0.0;
        const double right = column == columnCount() - 1 ? static_cast<qint64>(width - kSeparatorInset)
                                                         : static_cast<qint64>(width);
        g->save();
        g->setPen(colour);
        g->drawLine(QPointF(left, height / 2.0), QPointF(right, height / 2.0));
        g->restore();
        return true;
    }

    if (tag.canConvert<std::shared_ptr<DualPicture>>()) {
        if (const auto pair = tag.value<std::shared_ptr<DualPicture>>()) {
            // The 2x picture needs both a scaled screen and an image to show. Either one is fitted
            // into the same 16-point square, whose top is at 4 in a cell 24 high.
            const QImage& chosen = devicePixelRatioF() > 1.0 && !pair->Pic2x.isNull() ? pair->Pic2x : pair->Pic;
            if (!chosen.isNull()) {
                g->save();
                g->setRenderHint(QPainter::SmoothPixmapTransform);
                g->drawImage(QRectF(kPictureLeft, (height - kPictureSide) / 2.0, kPictureSide, kPictureSide), chosen);
                g->restore();
            }
        }
    }

    qint64 flags = 0;
    if (mWarningRows && TextValues::SameText(ColumnIdentifierAt(column), QStringLiteral("name"))) {
        // A row without an entry counts as 0, which means no badges.
        flags = mWarningRows->value(row, 0);
    }
    const bool alert = mAlertRows && !selected && mAlertRows->value(row, false);
    if (alert) {
        // The pen stays red without a restore here: both ways out for an alert row return true, so
        // the default text is never drawn with it.
        g->setPen(SystemRed());
    }
    if (alert && flags == 0) {
        g->drawText(QPoint(static_cast<int>(x), static_cast<int>(y)), CellTextAt(row, column));
        return true;
    }
    if (flags != 0) {
        TableWarningPainter::PaintWarningName(g, width, height, CellTextAt(row, column), flags, static_cast<double>(x),
                                              static_cast<double>(y), selected);
        return true;
    }
    return false;
}
