#include "windows/WindowPlacement.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

using WindowPlacement::Context;
using WindowPlacement::ScreenArea;

namespace {

// One 1440 x 900 display with a 25-point panel on top; a window with a
// 28-point title bar, 600 x 400, currently well placed.
Context OneDisplay()
{
    Context context;
    context.Screens = {ScreenArea{QRect(0, 0, 1440, 900), QRect(0, 25, 1440, 875)}};
    context.MenuBarHeight = 25;
    context.FrameHeight = 28;
    context.Current = QRect(100, 100, 600, 400);
    context.Minimum = QSize(200, 150);
    context.Maximum = QSize(5000, 5000);
    return context;
}

// Two 1920 x 1080 displays side by side.
Context TwoDisplays()
{
    Context context = OneDisplay();
    context.Screens = {ScreenArea{QRect(0, 0, 1920, 1080), QRect(0, 25, 1920, 1055)},
                       ScreenArea{QRect(1920, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)}};
    return context;
}

WindowDimensions Dims(qint64 top, qint64 left, qint64 width = -1, qint64 height = -1)
{
    return WindowDimensions{top, left, width, height};
}

struct TopLeftCase {
    const char* name;
    Context (*context)();
    qint64 top;
    qint64 left;
    qint64 wantTop;
    qint64 wantLeft;
};

void PrintTo(const TopLeftCase& row, std::ostream* out)
{
    *out << row.name;
}

class FixTopLeftTable : public ::testing::TestWithParam<TopLeftCase> {};

TEST_P(FixTopLeftTable, KeepsOnlyReachablePositions)
{
    const TopLeftCase& row = GetParam();
    WindowDimensions dims = Dims(row.top, row.left);
    WindowPlacement::FixTopLeft(dims, row.context());
    EXPECT_EQ(dims.Top, row.wantTop) << row.name;
    EXPECT_EQ(dims.Left, row.wantLeft) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Placement, FixTopLeftTable,
                         ::testing::Values(
                             // Title bar must clear the panel: 25 + 28 + 1 = 54.
                             TopLeftCase{"top under the panel", OneDisplay, 40, -1, -1, -1},
                             TopLeftCase{"top just below the panel", OneDisplay, 54, -1, 54, -1},
                             TopLeftCase{"top one point too high", OneDisplay, 53, -1, -1, -1},
                             // Content top must stay 20 points above the bottom.
                             TopLeftCase{"top too near the bottom", OneDisplay, 881, -1, -1, -1},
                             TopLeftCase{"top at the lowest place", OneDisplay, 880, -1, 880, -1},
                             // At least 20 points of a 600-point window must stay on screen.
                             TopLeftCase{"left far out but reachable", OneDisplay, -1, -580, -1, -580},
                             TopLeftCase{"left one point too far out", OneDisplay, -1, -581, -1, -1},
                             TopLeftCase{"left past the right edge", OneDisplay, -1, 1421, -1, -1},
                             TopLeftCase{"left at the right edge", OneDisplay, -1, 1420, -1, 1420},
                             TopLeftCase{"nothing asked", OneDisplay, -1, -1, -1, -1},
                             TopLeftCase{"good pair", OneDisplay, 300, 500, 300, 500},
                             TopLeftCase{"bad top, good left", OneDisplay, 2000, 500, -1, 500},
                             TopLeftCase{"good top, bad left", OneDisplay, 300, 5000, 300, -1},
                             // The second display reaches no lower than the first: a sum of the
                             // heights (2160) would let the window land below every display.
                             TopLeftCase{"below both displays", TwoDisplays, 2000, -1, -1, -1},
                             TopLeftCase{"on the second display", TwoDisplays, 10 + 28 + 1, 2500, 39, 2500},
                             TopLeftCase{"under the first display's panel", TwoDisplays, 39, 500, -1, 500}),
                         [](const ::testing::TestParamInfo<TopLeftCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

TEST(WindowPlacement, UnevenDisplaysRefuseTheGapOfTheirUnion)
{
    // A small display to the right of a tall one: below the small one there
    // is no screen, though the tall one reaches that low.
    Context context = OneDisplay();
    context.Screens = {ScreenArea{QRect(0, 0, 1000, 1600), QRect(0, 25, 1000, 1575)},
                       ScreenArea{QRect(1000, 0, 800, 600), QRect(1000, 0, 800, 600)}};
    context.Current = QRect(100, 100, 300, 200);
    WindowDimensions dims = Dims(1200, 1400);
    WindowPlacement::FixTopLeft(dims, context);
    // The top alone is fine on the tall display (with the current left), the
    // left alone fine on the small one; together they are nowhere.
    EXPECT_EQ(dims.Top, 1200);
    EXPECT_EQ(dims.Left, -1);
}

TEST(WindowPlacement, SizesAreCutToTheHoldingDisplayThenToTheWindowLimits)
{
    Context context = OneDisplay();
    WindowDimensions tall = Dims(-1, -1, -1, 1000);
    WindowPlacement::FixWidthHeight(tall, context);
    EXPECT_EQ(tall.Height, 846); // 875 usable - 28 frame - 1

    context.Maximum = QSize(5000, 700);
    WindowDimensions limited = Dims(-1, -1, -1, 1000);
    WindowPlacement::FixWidthHeight(limited, context);
    EXPECT_EQ(limited.Height, 700);

    WindowDimensions wide = Dims(-1, -1, 3000, -1);
    WindowPlacement::FixWidthHeight(wide, context);
    EXPECT_EQ(wide.Width, 1440);
    EXPECT_EQ(wide.Height, -1);

    WindowDimensions small = Dims(-1, -1, 50, 50);
    WindowPlacement::FixWidthHeight(small, context);
    EXPECT_EQ(small.Width, 200);
    EXPECT_EQ(small.Height, 150);

    WindowDimensions untouched = Dims(-1, -1, -1, -1);
    WindowPlacement::FixWidthHeight(untouched, context);
    EXPECT_EQ(untouched.Width, -1);
    EXPECT_EQ(untouched.Height, -1);
}

TEST(WindowPlacement, SizeFollowsTheDisplayTheWindowWillBeOn)
{
    Context context = TwoDisplays();
    context.Screens[1] = ScreenArea{QRect(1920, 0, 1024, 768), QRect(1920, 0, 1024, 768)};
    WindowDimensions dims = Dims(100, 2000, 1500, 900);
    WindowPlacement::FixTopLeft(dims, context);
    WindowPlacement::FixWidthHeight(dims, context);
    EXPECT_EQ(dims.Width, 1024);
    EXPECT_EQ(dims.Height, 768 - 28 - 1);
}

TEST(WindowPlacement, CentringSitsAThirdDownTheFreeHeight)
{
    Context context = OneDisplay();
    context.Screens = {ScreenArea{QRect(0, 0, 1440, 925), QRect(0, 25, 1440, 900)}};
    context.Current = QRect(0, 0, 601, 400);
    EXPECT_EQ(WindowPlacement::CenterTopLeft(context), QPoint(419, 210));

    // A window taller than the free height stays below the panel.
    context.Current = QRect(0, 0, 601, 1200);
    EXPECT_EQ(WindowPlacement::CenterTopLeft(context).y(), 25 + 28);
}

TEST(WindowPlacement, ScreenIndexPrefersWholeThenLargestShare)
{
    const QList<QRect> screens{QRect(0, 0, 1000, 800), QRect(1000, 0, 1000, 800)};
    EXPECT_EQ(WindowPlacement::ScreenIndex(QRect(1100, 100, 300, 200), screens), 1);
    EXPECT_EQ(WindowPlacement::ScreenIndex(QRect(900, 100, 300, 200), screens), 1); // 200 of 300 on the right
    EXPECT_EQ(WindowPlacement::ScreenIndex(QRect(850, 100, 300, 200), screens), 0); // 150 of 300 each: first
    EXPECT_EQ(WindowPlacement::ScreenIndex(QRect(5000, 5000, 300, 200), screens), -1);
    EXPECT_EQ(WindowPlacement::ScreenIndex(QRect(5000, 5000, 0, 200), screens), 0);
    EXPECT_EQ(WindowPlacement::ScreenIndex(QRect(0, 0, 10, 10), {}), -1);
}

} // namespace

namespace {

// A 1280 x 800 screen with a 30-point panel at the bottom, a second one of
// 1024 x 768 to its right; an openbox-like frame: a 21-point title bar and
// one-point borders.
const QList<ScreenArea> kOneScreen = {ScreenArea{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 770)}};
const QList<ScreenArea> kTwoScreens = {ScreenArea{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 770)},
                                       ScreenArea{QRect(1280, 0, 1024, 768), QRect(1280, 0, 1024, 768)}};
const QMargins kFrame(1, 21, 1, 1);

struct OpeningCase {
    const char* name;
    QList<ScreenArea> screens;
    std::optional<QRect> saved;
    QRect current;
    bool placed;
    QPoint pointer;
    QRect want;
};

void PrintTo(const OpeningCase& row, std::ostream* out)
{
    *out << row.name;
}

class OpeningAreaTable : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(OpeningAreaTable, OpensWithItsWholeFrameOnOneScreen)
{
    const OpeningCase& row = GetParam();
    WindowPlacement::Opening opening;
    opening.Screens = row.screens;
    opening.Saved = row.saved;
    opening.Current = row.current;
    opening.Placed = row.placed;
    opening.Frame = kFrame;
    opening.Pointer = row.pointer;
    const QRect got = WindowPlacement::OpeningArea(opening);
    EXPECT_EQ(got, row.want);
    // Whatever the case, the frame lies on one screen's available area.
    bool onOne = false;
    for (const ScreenArea& screen : row.screens) {
        onOne = onOne || screen.Available.contains(got.marginsAdded(kFrame));
    }
    EXPECT_TRUE(onOne) << "frame " << got.marginsAdded(kFrame).x() << "," << got.marginsAdded(kFrame).y();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Placement, OpeningAreaTable, ::testing::Values(
    // No saved place: centred, frame included, on the screen under the pointer.
    OpeningCase{"NoSavedPlaceCentresOnThePointersScreen", kOneScreen, std::nullopt,
                QRect(0, 0, 600, 400), false, QPoint(10, 10), QRect(340, 195, 600, 400)},
    OpeningCase{"NoSavedPlaceCentresOnTheSecondScreenUnderThePointer", kTwoScreens, std::nullopt,
                QRect(0, 0, 600, 400), false, QPoint(1500, 300), QRect(1492, 194, 600, 400)},
    OpeningCase{"PointerOffEveryScreenTakesTheNearest", kTwoScreens, std::nullopt,
                QRect(0, 0, 600, 400), false, QPoint(2400, 790), QRect(1492, 194, 600, 400)},
    // A saved place on screen is taken as it is, size and all.
    OpeningCase{"SavedPlaceOnScreenIsKept", kOneScreen, QRect(200, 150, 700, 500),
                QRect(0, 0, 600, 400), false, QPoint(10, 10), QRect(200, 150, 700, 500)},
    OpeningCase{"SavedPlaceOnTheSecondScreenIsKept", kTwoScreens, QRect(1400, 100, 700, 500),
                QRect(0, 0, 600, 400), false, QPoint(10, 10), QRect(1400, 100, 700, 500)},
    // Partly off: moved in until the frame's edge meets the screen's.
    OpeningCase{"SavedTitleBarAboveTheScreenComesDown", kOneScreen, QRect(0, 0, 600, 400),
                QRect(0, 0, 600, 400), false, QPoint(10, 10), QRect(1, 21, 600, 400)},
    OpeningCase{"SavedPlacePastTheRightEdgeComesBack", kOneScreen, QRect(1000, 300, 600, 400),
                QRect(0, 0, 600, 400), false, QPoint(10, 10), QRect(679, 300, 600, 400)},
    OpeningCase{"SavedPlaceBelowThePanelComesUp", kOneScreen, QRect(300, 600, 600, 400),
                QRect(0, 0, 600, 400), false, QPoint(10, 10), QRect(300, 369, 600, 400)},
    // Wholly off (stored on a larger screen): back into the corner nearest it.
    OpeningCase{"SavedPlaceBeyondTheBottomRightComesBack", kOneScreen, QRect(1700, 1100, 600, 400),
                QRect(0, 0, 600, 400), false, QPoint(10, 10), QRect(679, 369, 600, 400)},
    OpeningCase{"SavedOnAScreenThatIsGoneComesToTheNearest", kTwoScreens, QRect(2500, 900, 600, 400),
                QRect(0, 0, 600, 400), false, QPoint(10, 10), QRect(1703, 367, 600, 400)},
    // Larger than the available area: cut to it, frame included.
    OpeningCase{"SavedSizeLargerThanTheScreenIsCut", kOneScreen, QRect(-50, -40, 1600, 1000),
                QRect(0, 0, 600, 400), false, QPoint(10, 10), QRect(1, 21, 1278, 748)},
    OpeningCase{"CentredWindowLargerThanTheScreenIsCut", kTwoScreens, std::nullopt,
                QRect(0, 0, 1200, 900), false, QPoint(1500, 300), QRect(1281, 21, 1022, 746)},
    // Straddling two screens: onto the one holding most of it.
    OpeningCase{"SavedAcrossTwoScreensGoesToTheLargerShare", kTwoScreens, QRect(1100, 100, 600, 400),
                QRect(0, 0, 600, 400), false, QPoint(10, 10), QRect(1281, 100, 600, 400)},
    // A window the program placed itself keeps its place when it fits.
    OpeningCase{"PlacedByTheProgramStays", kOneScreen, QRect(10, 30, 600, 400),
                QRect(400, 200, 300, 200), true, QPoint(10, 10), QRect(400, 200, 300, 200)},
    OpeningCase{"PlacedAtTheCornerStillShowsItsTitleBar", kOneScreen, std::nullopt,
                QRect(0, 0, 300, 200), true, QPoint(10, 10), QRect(1, 21, 300, 200)}));
// clang-format on

} // namespace

TEST(WindowPlacement, AFixedWindowKeepsItsSizeAtItsSavedPlace)
{
    WindowPlacement::Opening opening;
    opening.Screens = kOneScreen;
    opening.Saved = QRect(100, 100, 900, 700);
    opening.Current = QRect(0, 0, 500, 300);
    opening.Resizable = false;
    opening.Frame = kFrame;
    EXPECT_EQ(WindowPlacement::OpeningArea(opening), QRect(100, 100, 500, 300));
}
