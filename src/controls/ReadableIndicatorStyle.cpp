#include "controls/ReadableIndicatorStyle.h"

#include "foundation/ReadablePalette.h"

#include <QPainter>
#include <QStyleOption>

namespace {

// The outline an indicator gets in that palette (its current colour group);
// invalid where the base style's outline stays.
QColor ReadableIndicatorOutline(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Window);
    if (ReadablePalette::Contrast(window, Qt::white) <= ReadablePalette::Contrast(window, Qt::black)) {
        return QColor();
    }
    // The window's own tint, lightened as far as text would be: an outline
    // needs 3:1, and the circle's antialiased edge shows a little less than
    // its colour.
    return ReadablePalette::ReadableOn(window, window, palette.color(QPalette::Base));
}

} // namespace

ReadableIndicatorStyle::ReadableIndicatorStyle(QStyle* base)
    : QProxyStyle(base)
{
}

void ReadableIndicatorStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                           const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if ((element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) || !option || !painter
        || !baseStyle()->inherits("QFusionStyle")) {
        return;
    }
    // With the keyboard's focus Fusion outlines the indicator in the
    // highlight colour, which stays.
    if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange)) {
        return;
    }
    const QColor outline = ReadableIndicatorOutline(option->palette);
    if (!outline.isValid()) {
        return;
    }
    // The same line Fusion draws, in the readable colour.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(outline));
    const QRect rect = option->rect;
    if (element == PE_IndicatorCheckBox) {
        painter->translate(0.5, 0.5);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    } else {
        const qreal radius = (rect.width() + (rect.width() + 1) % 2) / 2.0 - 1;
        painter->drawEllipse(QPointF(rect.center() + QPoint(1, 1)), radius, radius);
    }
    painter->restore();
}
