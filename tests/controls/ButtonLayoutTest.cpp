/*
 * These tests fix the numbers that ButtonLayout returns for button bodies, captions, icons,
 * triangles and baselines. Plain numbers go in and plain numbers come out, so no window or
 * painting is needed. The larger tests walk a table of cases and name the case in the failure
 * message.
 */
#include "controls/buttons/ButtonLayout.h"

#include <gtest/gtest.h>

TEST(ButtonLayoutTest, TheTexturedBodyFollowsTheSmallFormAndDynamicHeight)
{
    // Dynamic lets the body follow the control: 40 high gives 40. Without it the body stops at 23,
    // or at 19 in the small form, though a lower control still shrinks it, as 18 gives 18.
    const struct {
        bool Small, Dark, Dynamic;
        int ControlHeight;
        int Height, Corner;
    } cases[] = {
        {true, false, false, 18, 18, 8},
        {true, false, false, 20, 19, 8},
        {false, false, false, 23, 23, 8},
        {false, false, false, 30, 23, 8},
        {false, false, true, 40, 40, 13},
        {false, true, false, 23, 23, 6},
        // The small form latched at a low height ignores a later height and
        // dynamic height alike.
        {true, false, true, 30, 19, 8},
    };
    for (const auto& c : cases) {
        const auto body = ButtonLayout::TexturedBody(c.Small, c.Dark, c.Dynamic, c.ControlHeight);
        EXPECT_EQ(body.Height, c.Height) << c.ControlHeight;
        EXPECT_EQ(body.Corner, c.Corner) << c.ControlHeight;
    }
}

TEST(ButtonLayoutTest, ATexturedCaptionIsCentredButNeverLeftOfTheCorner)
{
    // In the first case the caption starts at (100 - 40) / 2 = 30 and may use 100 - 2 * 8 = 84. In
    // the second, centring would give -10, so the corner's 8 wins.
    const struct {
        double Width;
        int Corner, TextWidth;
        int X, Available;
    } cases[] = {
        {100, 8, 40, 30, 84},
        // Wider than the body less its corners: from the corner, cut short.
        {100, 8, 120, 8, 84},
        // No wider than both corners: nothing to draw in.
        {16, 8, 4, 8, 0},
        {12, 6, 4, 6, 0},
    };
    for (const auto& c : cases) {
        const auto span = ButtonLayout::TexturedCaption(c.Width, c.Corner, c.TextWidth);
        EXPECT_EQ(span.X, c.X) << c.Width << " " << c.TextWidth;
        EXPECT_EQ(span.Width, c.Available) << c.Width << " " << c.TextWidth;
    }
}

TEST(ButtonLayoutTest, BarCaptionsByAlignmentIconAndBorders)
{
    // Alignment 1 is left, 0 centred. A left caption keeps 12 free on both sides, so 30 leaves 6;
    // each border takes one more. After an icon the left margin is 4 past the offset: 24 + 4 = 28,
    // leaving 100 - 28 - 12 = 60.
    const struct {
        const char* Case;
        double Width;
        int Offset, Alignment;
        bool Left, Right;
        int TextWidth;
        int X, Available;
        bool Limited;
    } cases[] = {
        {"left, 30 wide", 30, 0, 1, false, false, 20, 12, 6, true},
        {"left, 24 wide", 24, 0, 1, false, false, 20, 12, 0, true},
        {"left after a 16-point icon", 100, 24, 1, false, false, 20, 28, 60, true},
        {"left with both borders", 30, 0, 1, true, true, 20, 13, 4, true},
        {"centred", 100, 0, 0, false, false, 40, 30, 0, false},
        {"centred, left border", 100, 0, 0, true, false, 40, 31, 0, false},
        {"centred, right border", 100, 0, 0, false, true, 40, 29, 0, false},
        {"centred, both borders", 100, 0, 0, true, true, 40, 30, 0, false},
        {"centred after a 16-point icon", 100, 24, 0, false, false, 40, 54, 0, false},
    };
    for (const auto& c : cases) {
        const auto span = ButtonLayout::BarCaption(c.Width, c.Offset, c.Alignment, c.Left, c.Right, c.TextWidth);
        EXPECT_EQ(span.X, c.X) << c.Case;
        EXPECT_EQ(span.Limited, c.Limited) << c.Case;
        // A centred caption is not limited, so its width has no agreed value and is not compared.
        if (c.Limited) {
            EXPECT_EQ(span.Width, c.Available) << c.Case;
        }
    }
}

TEST(ButtonLayoutTest, APopupCaptionStopsAtTheTriangle)
{
    EXPECT_EQ(ButtonLayout::BarTriangleX(100), 86);
    EXPECT_EQ(ButtonLayout::BarTriangleY(23), 10);
    const auto plain = ButtonLayout::BarPopupCaption(100, 0);
    EXPECT_EQ(plain.X, 8);
    EXPECT_EQ(plain.X + plain.Width, 86);
    // An icon moves the caption right; its end stays before the triangle.
    const auto withIcon = ButtonLayout::BarPopupCaption(100, 24);
    EXPECT_EQ(withIcon.X, 32);
    EXPECT_EQ(withIcon.X + withIcon.Width, 86);
    // A bar too narrow for any caption may give a negative width, so callers must treat zero and
    // below alike.
    EXPECT_LE(ButtonLayout::BarPopupCaption(20, 0).Width, 0);
}

TEST(ButtonLayoutTest, IconsAndBaselines)
{
    // The icon's top is (23 - 16) / 2, cut down to 3. The caption offset is the icon's left edge
    // plus its width, 8 + 16 = 24; an icon without a caption is centred and gives 0.
    const auto beside = ButtonLayout::BarIcon(100, 23, 16, 16, true);
    EXPECT_EQ(beside.X, 8);
    EXPECT_EQ(beside.Y, 3);
    EXPECT_EQ(beside.CaptionOffset, 24);
    const auto alone = ButtonLayout::BarIcon(25, 23, 16, 16, false);
    EXPECT_EQ(alone.X, 4);
    EXPECT_EQ(alone.CaptionOffset, 0);

    // A top border without a bottom one counts one point more of height.
    EXPECT_EQ(ButtonLayout::BarBaseline(23, false, false, 16, 12), 15);
    // The extra point tips the halving: (24 - 16) / 2 + 12 = 16, where 23 gives 3 + 12 = 15.
    EXPECT_EQ(ButtonLayout::BarBaseline(23, true, false, 16, 12), 16);
    EXPECT_EQ(ButtonLayout::BarBaseline(23, true, true, 16, 12), 15);
    // The small form sits one point higher.
    EXPECT_EQ(ButtonLayout::TexturedBaseline(23, 16, 12, false), 15);
    EXPECT_EQ(ButtonLayout::TexturedBaseline(19, 16, 12, true), 12);
}
