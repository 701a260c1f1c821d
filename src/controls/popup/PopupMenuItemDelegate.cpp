/*
 * Measures and paints the rows of a combo box's list from the data roles of each index. sizeHint
 * and paint each work out the row's layout, sharing only the margin, the left offsets, LineHeight
 * and SubtitleFont, so a change of layout has to be made in both. An empty subtitle selects the
 * one-line layout in either method.
 */
#include "controls/popup/PopupMenuItemDelegate.h"

#include "controls/popup/PopupMenu.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kItemMargin = 4;
// A check mark that the usual Linux fonts carry.
const QString kCheckMark = QStringLiteral("\u2713");

// Rounds up so that a fractional spacing never cuts a line short: 16.3 gives 17.
int LineHeight(const QFont& font)
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).lineSpacing()));
}

} // namespace

PopupMenuItemDelegate::PopupMenuItemDelegate(QComboBox* popup)
    : QStyledItemDelegate(popup)
    , mPopup(popup)
{
}

QFont PopupMenuItemDelegate::SubtitleFont(const QFont& titleFont)
{
    QFont font = titleFont;
    // The size is -1 for a font set in pixels, and such a font is returned unchanged. Otherwise
    // the larger result wins, which spares small fonts: 13 points gives max(11, 10.4) = 11, while
    // 8 points gives max(6, 6.4) = 6.4.
    const qreal size = titleFont.pointSizeF();
    if (size > 0) {
        font.setPointSizeF(std::max(size - 2.0, size * 0.8));
    }
    return font;
}

QSize PopupMenuItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString subtitle = index.data(PopupMenu::SubtitleRole).toString();
    const bool hasIcon = !index.data(Qt::DecorationRole).value<QIcon>().isNull();
    const int titleHeight = LineHeight(option.font);
    if (subtitle.isEmpty()) {
        // One-line rows ask for their full text width plus the right margin of 10 that paint keeps
        // free: a text 100 wide beside an icon gives 54 + 100 + 10 = 164.
        const int textWidth = QFontMetrics(option.font).horizontalAdvance(index.data(Qt::DisplayRole).toString());
        const int left = hasIcon ? TextLeftWithIcon : TextLeft;
        return {left + textWidth + 10, std::max(titleHeight, PopupMenu::IconSize) + 2 * kItemMargin};
    }
    // The 1 is the gap between the two lines; paint places the second line with the same offset.
    const int height = kItemMargin + titleHeight + 1 + LineHeight(SubtitleFont(option.font)) + kItemMargin;
    // Two-line rows take the pop-up's width, at least 320, instead of measuring their texts; paint
    // elides what does not fit.
    const int requested = std::max(mPopup ? mPopup->width() : 0, 320);
    const int minimum = MinimumTwoLineWidth + (hasIcon ? IconAllowance : 0);
    return {std::max(requested, minimum), height};
}

void PopupMenuItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect row = option.rect;
    if (row.width() <= 0 || row.height() <= 0) {
        return;
    }
    // The row's own flag and the state of the view must both allow it.
    const bool enabled = (index.flags() & Qt::ItemIsEnabled) && (option.state & QStyle::State_Enabled);
    const bool highlighted = enabled && (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) != 0;
    const QPalette& palette = option.palette;

    // Saved only after the early return above, so that each save meets its restore at the end.
    painter->save();
    if (highlighted) {
        painter->fillRect(row, palette.color(QPalette::Active, QPalette::Highlight));
    }
    QColor titleColor = palette.color(QPalette::Active, QPalette::Text);
    QColor subtitleColor = palette.color(QPalette::Active, QPalette::PlaceholderText);
    if (!enabled) {
        titleColor = subtitleColor = palette.color(QPalette::Disabled, QPalette::Text);
    } else if (highlighted) {
        // Both lines take the highlight's text colour, since the placeholder colour is meant for
        // the normal background.
        titleColor = subtitleColor = palette.color(QPalette::Active, QPalette::HighlightedText);
    }

    const QFont titleFont = option.font;
    const QString subtitle = index.data(PopupMenu::SubtitleRole).toString();
    const int titleHeight = LineHeight(titleFont);
    // One-line rows centre their line; two-line rows start at the margin.
    const int titleTop = subtitle.isEmpty() ? row.top() + (row.height() - titleHeight) / 2 : row.top() + kItemMargin;

    painter->setFont(titleFont);
    painter->setPen(titleColor);
    // The tick follows the combo box's current index, not the highlight, so it stays on the chosen
    // row while the mouse moves over others. An index of -1 ticks no row.
    if (mPopup && mPopup->currentIndex() == index.row()) {
        painter->drawText(QRect(row.left() + CheckLeft, titleTop, 18, titleHeight), Qt::AlignCenter, kCheckMark);
    }

    int left = TextLeft;
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull()) {
        // The icon starts where the text of a row without one would, and the text then moves right
        // by 24, from 30 to 54.
        const QRect box(row.left() + TextLeft, row.top() + (row.height() - PopupMenu::IconSize) / 2,
                        PopupMenu::IconSize, PopupMenu::IconSize);
        icon.paint(painter, box, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
        left = TextLeftWithIcon;
    }
    // A row 300 wide with an icon leaves 300 - 54 - 10 = 236 for text; when nothing is left, both
    // lines are skipped.
    const int textWidth = row.width() - left - 10;
    if (textWidth > 0) {
        const QFontMetrics titleMetrics(titleFont);
        const QString title = titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                      textWidth);
        painter->drawText(QRect(row.left() + left, titleTop, textWidth, titleHeight),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
        if (!subtitle.isEmpty()) {
            const QFont subtitleFont = SubtitleFont(titleFont);
            const QFontMetrics subtitleMetrics(subtitleFont);
            painter->setFont(subtitleFont);
            painter->setPen(subtitleColor);
            painter->drawText(QRect(row.left() + left, titleTop + titleHeight + 1, textWidth, LineHeight(subtitleFont)),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              subtitleMetrics.elidedText(subtitle, Qt::ElideRight, textWidth));
        }
    }
    painter->restore();
}
