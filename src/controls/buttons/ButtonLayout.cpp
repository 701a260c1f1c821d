/*
 * Turns control, text and picture sizes into whole-point positions for the textured button and the
 * bar. Nothing is stored between calls, and the casts to int drop the fraction.
 */
#include "controls/buttons/ButtonLayout.h"

#include <algorithm>

ButtonLayout::Body ButtonLayout::TexturedBody(bool smallForm, bool dark, bool dynamicHeight, int controlHeight)
{
    Body body;
    body.Corner = dark ? 6 : 8;
    // The small form is tested first, so it overrides dynamic height and keeps the 6 or 8 corner.
    // A dynamic body 30 high gets corner 10, dark or light.
    if (smallForm) {
        body.Height = controlHeight == 18 ? 18 : 19;
    } else if (dynamicHeight) {
        body.Height = controlHeight;
        body.Corner = controlHeight / 3;
    } else {
        body.Height = 23;
    }
    return body;
}

ButtonLayout::Span ButtonLayout::TexturedCaption(double controlWidth, int corner, int textWidth)
{
    Span span;
    // At width 100 and corner 8, a text 40 wide starts at 30. One 200 wide would start at -50, so
    // it is held at 8, with 84 to fit into.
    span.X = std::max(corner, static_cast<int>((controlWidth - textWidth) / 2));
    span.Width = static_cast<int>(controlWidth) - 2 * corner;
    return span;
}

int ButtonLayout::TexturedBaseline(int bodyHeight, int textHeight, int ascent, bool smallForm)
{
    const int baseline = static_cast<int>(ascent + (bodyHeight - textHeight) / 2.0);
    return smallForm ? baseline - 1 : baseline;
}

ButtonLayout::Icon ButtonLayout::BarIcon(double width, double height, int iconWidth, int iconHeight, bool hasCaption)
{
    Icon icon;
    icon.Y = static_cast<int>((height - iconHeight) / 2);
    if (hasCaption) {
        icon.X = 8;
        icon.CaptionOffset = iconWidth + 8;
    } else {
        icon.X = static_cast<int>((width - iconWidth) / 2);
    }
    return icon;
}

ButtonLayout::Span ButtonLayout::BarCaption(double width, int captionOffset, int alignment, bool leftBorder,
                                            bool rightBorder, int textWidth)
{
    Span span;
    if (alignment != 1) {
        const int shift = (leftBorder ? 1 : 0) - (rightBorder ? 1 : 0);
        // Width 100, text 40 and offset 24 give 30 + 24 = 54. Borders on both sides cancel out in
        // shift.
        span.X = static_cast<int>((static_cast<int>(width) - textWidth) / 2.0 + shift + captionOffset);
        span.Limited = false;
        return span;
    }
    span.X = captionOffset == 0 ? 12 : captionOffset + 4;
    // The same 12-point margin on the right, however far an icon pushed the
    // caption.
    span.Width = static_cast<int>(width) - 12 - span.X;
    // X and Width change by opposite amounts, so the right end stays: at width 100, 12 and 76
    // become 13 and 75.
    if (leftBorder) {
        span.X += 1;
        span.Width -= 1;
    }
    if (rightBorder) {
        span.Width -= 1;
    }
    return span;
}

ButtonLayout::Span ButtonLayout::BarPopupCaption(double width, int captionOffset)
{
    Span span;
    span.X = captionOffset + 8;
    span.Width = BarTriangleX(width) - span.X;
    return span;
}

int ButtonLayout::BarTriangleX(double width)
{
    return static_cast<int>(width - 8 - 6);
}

int ButtonLayout::BarTriangleY(double height)
{
    return static_cast<int>(height / 2 - 1);
}

int ButtonLayout::BarBaseline(double height, bool topBorder, bool bottomBorder, int textHeight, int ascent)
{
    // A lone top border lowers the middle by half a point: height 22, text 15 and ascent 12 give
    // 16 instead of 15.
    const int extra = topBorder && !bottomBorder ? 1 : 0;
    return static_cast<int>((height + extra - textHeight) / 2 + ascent);
}
