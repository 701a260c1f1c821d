#pragma once

// Where the custom-drawn buttons put their body, icon and caption, in points
// from the control's top-left corner. Pure arithmetic, so each rule can be
// checked on its own.
struct ButtonLayout {
    // The textured button's body: its height and the size of its corners.
    struct Body {
        int Height = 0;
        int Corner = 0;
    };
    // A caption's left edge and the width it may take; nothing is drawn when
    // Limited and Width <= 0. An unlimited caption is drawn whole.
    struct Span {
        int X = 0;
        int Width = 0;
        bool Limited = true;
    };
    // Where a bar draws its icon, and how far its caption moves right for it.
    struct Icon {
        int X = 0;
        int Y = 0;
        int CaptionOffset = 0;
    };

    // The small form is latched at the first paint; the body height of the
    // small form follows the current height.
    static Body TexturedBody(bool smallForm, bool dark, bool dynamicHeight, int controlHeight);
    // Centred on the control, never left of the corner, within the control
    // less both corners.
    static Span TexturedCaption(double controlWidth, int corner, int textWidth);
    static int TexturedBaseline(int bodyHeight, int textHeight, int ascent, bool smallForm);

    static Icon BarIcon(double width, double height, int iconWidth, int iconHeight, bool hasCaption);
    // alignment 1 places the caption from the left, with 12 points on either
    // side; anything else centres it.
    static Span BarCaption(double width, int captionOffset, int alignment, bool leftBorder, bool rightBorder,
                           int textWidth);
    // A pop-up bar's caption ends where its triangle begins.
    static Span BarPopupCaption(double width, int captionOffset);
    // The left corner of the pop-up triangle, 6 wide and 3 high.
    static int BarTriangleX(double width);
    static int BarTriangleY(double height);
    static int BarBaseline(double height, bool topBorder, bool bottomBorder, int textHeight, int ascent);
};
