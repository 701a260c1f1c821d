/*
 * Drives UtilityButtonBar pieces with simulated presses, drags and keys, and checks the signals
 * they raise and the pixels they paint. Place() turns a piece's signals into lines of text in one
 * shared list, which Take() hands over and empties, so a test can compare both content and order.
 * Time comes from a counter that the tests move by hand. Tests with several cases call SetUp()
 * again for a new window and bar, but the counter, the preferences and any events not yet taken
 * carry over from case to case.
 */
#include "ButtonEvents.h"

#include "controls/ControlTicks.h"
#include "controls/ControlTicksTesting.h"
#include "controls/buttons/UtilityButtonBar.h"
#include "controls/buttons/UtilityButtonBarTesting.h"
#include "foundation/DualPicture.h"
#include "foundation/ProjectPictures.h"
#include "platform/sim/SimAppearance.h"
#include "support/PreferenceFixtures.h"
#include "support/ProjectResourcesFixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace ButtonEvents;

namespace {

// A shown window holding one 60 x 23 bar piece, a clock the test sets, and
// everything the piece raised, in order.
class UtilityButtonBarTest : public ::testing::Test {
protected:
    // Also called from inside test bodies to start a new case. Assigning the new window destroys
    // the old one with its child pieces, so pointers to earlier pieces are dead afterwards and
    // only bar is renewed.
    void SetUp() override
    {
        // The clock reads the member at each call, so a test moves time simply by assigning ticks.
        ControlTicksTesting::SetClock([this] { return ticks; });
        CorePreferences::Load();
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        bar = Place(QRect(10, 10, 60, 23));
    }
    void TearDown() override
    {
        // The installed clock holds a pointer to this fixture, so it must be removed before the
        // fixture goes away.
        ControlTicksTesting::SetClock({});
        UtilityButtonBarTesting::SetGripPictures({});
        window.reset();
        // Set only if Dark() ran and its look was not already put back by the test.
        if (previousAppearance) {
            Platform::ServiceSlot<Platform::Appearance>::Install(std::move(previousAppearance));
        }
    }

    // The piece is a child of the window and is destroyed with it. Signals are noted in the order
    // they are raised, which is how the tests can require MouseUp before Action.
    UtilityButtonBar* Place(const QRect& geometry)
    {
        auto* piece = new UtilityButtonBar(window.get());
        piece->setGeometry(geometry);
        auto note = [this](const QString& text) { events << text; };
        QObject::connect(piece, &UtilityButtonBar::Action,
                         [note](int x, int y) { note(QStringLiteral("Action %1,%2").arg(x).arg(y)); });
        QObject::connect(piece, &Canvas::MouseUp,
                         [note](int x, int y) { note(QStringLiteral("MouseUp %1,%2").arg(x).arg(y)); });
        QObject::connect(piece, &UtilityButtonBar::DoublePressed,
                         [note](int x, int y) { note(QStringLiteral("DoublePressed %1,%2").arg(x).arg(y)); });
        QObject::connect(piece, &UtilityButtonBar::RequestNewPosition,
                         [note](qint64 p) { note(QStringLiteral("Position %1").arg(p)); });
        return piece;
    }
    // A failed assertion here returns from this helper only, so the calling test carries on. With
    // active false the window is shown without the activation check.
    void Show(bool active = true)
    {
        if (active) {
            ASSERT_TRUE(ButtonEvents::Show(*window));
        } else {
            window->show();
        }
    }
    // Full keyboard access as the desktop keeps it: 3 on, 2 off.
    void SetKeyboardAccess(int mode)
    {
        prefs.Domain().Seed(QStringLiteral("NSGlobalDomain"), QStringLiteral("AppleKeyboardUIMode"),
                            Platform::PlistValue::FromInteger(mode));
    }
    // The background's top row on the screen, where the caption never is.
    QColor Background() const { return OnScreen(*bar).pixelColor(2, 0); }
    void Dark()
    {
        auto appearance = std::make_unique<Platform::Sim::SimAppearance>();
        appearance->SetDark(true);
        // Keeps the look that was installed before. A second call without putting that one back
        // would overwrite it with the first dark one, and the original would be lost.
        previousAppearance = Platform::ServiceSlot<Platform::Appearance>::Install(std::move(appearance));
    }
    QStringList Take()
    {
        // Emptying the list lets the next check see only what happened since this one.
        const QStringList taken = events;
        events.clear();
        return taken;
    }

    double ticks = 1000;
    TestSupport::SimPreferences prefs;
    std::unique_ptr<QWidget> window;
    UtilityButtonBar* bar = nullptr;
    QStringList events;
    std::unique_ptr<Platform::Appearance> previousAppearance;
};

std::shared_ptr<DualPicture> Solid(const QColor& colour, int size = 16)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    // The second picture of the pair stays empty, so only the first can supply the colour that the
    // tests look for.
    return std::make_shared<DualPicture>(image, QImage());
}

} // namespace

TEST_F(UtilityButtonBarTest, DoublePressesByTheTickCount)
{
    const struct {
        const char* Case;
        // Tick counts of successive presses on one bar. A gap of 30 still pairs and 31 does not. A
        // press that completes a pair cannot start another: 100, 110, 120 gives one double, and
        // 130 then pairs with 120 for the second.
        std::vector<double> Presses;
        int Doubles;
    } cases[] = {
        {"a first press, however early", {10}, 0},
        {"30 ticks apart", {100, 130}, 1},
        {"31 ticks apart", {100, 131}, 0},
        {"three quick presses", {100, 110, 120}, 1},
        {"four quick presses", {100, 110, 120, 130}, 2},
    };
    for (const auto& c : cases) {
        // A new bar per case, so the last press of one case cannot pair with the first press of
        // the next.
        SetUp();
        Show();
        for (const double at : c.Presses) {
            ticks = at;
            Press(*bar, 5, 5);
            Release(*bar, 5, 5);
        }
        EXPECT_EQ(Take().filter(QStringLiteral("DoublePressed")).size(), c.Doubles) << c.Case;
    }
    // The desktop's own double click counts once, even on a clock by which
    // no two presses are quick.
    SetUp();
    // Each reading moves the clock on by 100, far beyond the 30 that still pairs, so a double
    // press noted here can only come from the desktop's double click event.
    ControlTicksTesting::SetClock([this] { return ticks += 100; });
    Show();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, InWindow(*bar, 6, 5));
    EXPECT_EQ(Take(), QStringList{QStringLiteral("DoublePressed 6,5")});
}

TEST_F(UtilityButtonBarTest, AButtonActsOnAReleaseInsideOtherPiecesOnlyPassTheReleaseOn)
{
    const struct {
        const char* Case;
        bool Button;
        // 0 and 1 become the handler's answer, false or true. A plain piece passes the release on
        // only if the handler said true, while a button does so whatever the answer.
        int OwnerAnswer; // -1: no MouseDown handler
        // In the bar's own coordinates. The bar is 60 wide, so its columns are 0 to 59 and a
        // release at 60 is already outside: MouseUp is raised but Action is not.
        int ReleaseX;
        QStringList Events;
    } cases[] = {
        {"button, inside", true, -1, 20, {"MouseUp 20,5", "Action 20,5"}},
        {"button, on the right edge line", true, -1, 60, {"MouseUp 60,5"}},
        {"button, outside", true, -1, 80, {"MouseUp 80,5"}},
        {"button, owner declines the release", true, 0, 20, {"MouseUp 20,5", "Action 20,5"}},
        {"plain, no handler", false, -1, 20, {}},
        {"plain, owner declines", false, 0, 20, {}},
        {"plain, owner asks", false, 1, 20, {"MouseUp 20,5"}},
    };
    for (const auto& c : cases) {
        SetUp();
        bar->IsButton = c.Button;
        // With -1 the handler is left unset, which is a different case from a handler that answers
        // false.
        if (c.OwnerAnswer >= 0) {
            bar->OnMouseDown = [&c](int, int) { return c.OwnerAnswer == 1; };
        }
        Show();
        Press(*bar, 20, 5);
        Release(*bar, c.ReleaseX, 5);
        EXPECT_EQ(Take(), c.Events) << c.Case;
    }
}

TEST_F(UtilityButtonBarTest, ThePressedLookFollowsAHeldPressOnAButton)
{
    bar->IsButton = true;
    Show();
    const QColor idle(0xf9, 0xf9, 0xf9);
    EXPECT_EQ(Background(), idle);
    Press(*bar, 20, 5);
    EXPECT_EQ(Background(), QColor(0xb3, 0xb3, 0xb3));
    // Column 80 is beyond the 60 wide bar, so the pressed look goes while the button is still
    // held, and coming back to 30 brings it back.
    Drag(*bar, 80, 5);
    EXPECT_EQ(Background(), idle);
    Drag(*bar, 30, 5);
    EXPECT_EQ(Background(), QColor(0xb3, 0xb3, 0xb3));
    Release(*bar, 30, 5);
    EXPECT_EQ(Background(), idle);
    // Leaving and returning during the press does not cancel it; only the place of the release
    // decides whether Action follows.
    EXPECT_EQ(Take(), (QStringList{"MouseUp 30,5", "Action 30,5"}));

    // Dragged off and let go outside: the idle look, and no Action.
    ticks += 100;
    // The clock was moved on by 100 first, otherwise this press would pair with the earlier one
    // and add a DoublePressed line to the events.
    Press(*bar, 20, 5);
    Drag(*bar, 80, 5);
    Release(*bar, 80, 5);
    EXPECT_EQ(Background(), idle);
    EXPECT_EQ(Take(), QStringList{"MouseUp 80,5"});
}

// With full keyboard access a button is in the Tab chain and Return, Enter
// and Space push it; other pieces never take a key, even when their owner
// gives them the focus.
TEST_F(UtilityButtonBarTest, OnlyAButtonTakesItsKeysAndItsPush)
{
    for (const bool button : {true, false}) {
        SetUp();
        SetKeyboardAccess(3);
        auto* field = new QLineEdit(window.get());
        field->setGeometry(10, 50, 100, 23);
        bar->IsButton = button;
        Show();
        field->setFocus();
        Type(*window, Qt::Key_Tab);
        // Tab moves on from the text field, and the bar may receive the focus only in the button
        // round.
        EXPECT_EQ(QApplication::focusWidget() == bar, button) << button;
        if (!button) {
            // Hands the focus to the plain piece by force, so the key checks below show that it
            // ignores keys even while focused.
            bar->setFocusPolicy(Qt::StrongFocus);
            bar->setFocus();
        }
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A}) {
            Type(*window, key);
        }
        // Return, Enter and Space give one Action each and A gives none, hence three. Keys and
        // Push() have no pointer position, so they report 0,0.
        EXPECT_EQ(Take(), button ? QStringList(3, QStringLiteral("Action 0,0")) : QStringList()) << button;
        // Push() obeys the same rule as the keys: on a piece that is not a button it raises
        // nothing.
        bar->Push();
        EXPECT_EQ(Take(), button ? QStringList{QStringLiteral("Action 0,0")} : QStringList()) << button;
    }
    // Without full keyboard access a button stays out of the Tab chain.
    SetUp();
    SetKeyboardAccess(2);
    bar->IsButton = true;
    Show();
    EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);
}

TEST_F(UtilityButtonBarTest, AGripAsksForThePositionThatKeepsThePressedPointUnderThePointer)
{
    auto* across = Place(QRect(0, 100, 200, 8));
    across->IsResizerHandle = true;
    auto* upright = Place(QRect(100, 0, 8, 200));
    upright->IsResizerHandle = true;
    // As wide as it is high, to settle the tie: it behaves like the upright grip, with the same
    // cursor and horizontal positions.
    auto* square = Place(QRect(300, 0, 20, 20));
    square->IsResizerHandle = true;
    Show();
    EXPECT_EQ(across->cursor().shape(), Qt::SplitVCursor);
    EXPECT_EQ(upright->cursor().shape(), Qt::SplitHCursor);
    EXPECT_EQ(square->cursor().shape(), Qt::SplitHCursor);

    // Pressed 3 below its top, pointer at y 150 in the window.
    Press(*across, 50, 3);
    // The grip's top is at 100, so local y 50 is 150 in the window; less the 3 at which it was
    // pressed, that makes 147.
    Drag(*across, 50, 50);
    // A drag that gives the grip's own top asks nothing.
    Drag(*across, 51, 3);
    // The grip is still at 100 because the test only records the request and does not move it. So
    // 100 + 3 - 3 equals its present top, and the drag before this release asked for nothing.
    Release(*across, 51, 3);
    EXPECT_EQ(Take(), (QStringList{QStringLiteral("Position 147"), QStringLiteral("MouseUp 51,3")}));

    Press(*upright, 3, 50);
    Drag(*upright, 20, 60);
    Release(*upright, 20, 60);
    Press(*square, 5, 5);
    Drag(*square, 15, 5);
    Release(*square, 15, 5);
    // Worked along x this time: 100 + 20 - 3 = 117 for the upright grip and 300 + 15 - 5 = 310 for
    // the square one.
    EXPECT_EQ(Take().filter(QStringLiteral("Position")),
              (QStringList{QStringLiteral("Position 117"), QStringLiteral("Position 310")}));

    // Dragged right after the second press of a double click: no position.
    ticks += 100;
    // The clock was moved on by 100, so this counts as a first press. The next one comes at the
    // same tick and completes the double press, after which dragging must not move the grip.
    Press(*across, 50, 3);
    Release(*across, 50, 3);
    Press(*across, 50, 3);
    Drag(*across, 50, 50);
    Release(*across, 50, 50);
    EXPECT_TRUE(Take().filter(QStringLiteral("Position")).isEmpty());
}

TEST_F(UtilityButtonBarTest, BordersInBorderColourOrTheDarkGreys)
{
    // Light comes first because the dark look, once installed, stays until TearDown.
    for (const bool dark : {false, true}) {
        SetUp();
        if (dark) {
            Dark();
        }
        bar->HasTopBorder = bar->HasLeftBorder = bar->HasRightBorder = bar->HasBottomBorder = true;
        bar->SetBorderColor(Qt::red);
        const QImage image = Rendered(*bar);
        // In dark mode the red that was set is ignored: the top line gets a lighter grey, and the
        // left, right and bottom lines share a darker one.
        const QColor top = dark ? QColor(0x63, 0x63, 0x63) : QColor(Qt::red);
        const QColor side = dark ? QColor(0x51, 0x51, 0x51) : QColor(Qt::red);
        EXPECT_EQ(image.pixelColor(30, 0), top) << dark;
        EXPECT_EQ(image.pixelColor(0, 12), side) << dark;
        // The bar is 60 x 23, so column 59 and row 22 are the last ones inside it.
        EXPECT_EQ(image.pixelColor(59, 12), side) << dark;
        EXPECT_EQ(image.pixelColor(30, 22), side) << dark;
        // The background between them.
        EXPECT_EQ(image.pixelColor(30, 1), dark ? QColor(0x3a, 0x3a, 0x3a) : QColor(0xf9, 0xf9, 0xf9)) << dark;
    }
}

TEST_F(UtilityButtonBarTest, TheIconIsInvertedInDarkModeAndFadedWhenTheBarCannotBeUsed)
{
    // The centre of the 60 x 23 bar, well inside the 16 pixel icon.
    const QPoint middle(30, 11);
    const struct {
        const char* Case;
        bool Dark, KeepIcon, Active, Enabled;
        QColor Expected;
    } cases[] = {
        {"light", false, false, true, true, QColor(Qt::red)},
        {"dark", true, false, true, true, QColor(Qt::cyan)},
        {"dark, owner keeps the icon", true, true, true, true, QColor(Qt::red)},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.Dark) {
            Dark();
        }
        bar->SetIcon(Solid(Qt::red));
        if (c.KeepIcon) {
            // The owner makes its choice while the piece opens, so the connection has to exist
            // before Show().
            QObject::connect(bar, &UtilityButtonBar::Opening, [this] { bar->SetDarkModeInvertsIcon(false); });
        }
        Show(c.Active);
        EXPECT_EQ(Rendered(*bar).pixelColor(middle), c.Expected) << c.Case;
        if (previousAppearance) {
            // Put back within the loop so the next case starts from the original look and Dark()
            // can store it afresh.
            Platform::ServiceSlot<Platform::Appearance>::Install(std::move(previousAppearance));
        }
    }

    // An inactive window or a switched-off holder shows the faded pair.
    for (const bool inactive : {true, false}) {
        // The two causes are tested apart: the first round has an enabled holder in an inactive
        // window, the second a disabled holder in an active one. The bar itself is never disabled.
        SetUp();
        auto* holder = new QWidget(window.get());
        holder->setGeometry(0, 0, 100, 50);
        bar->setParent(holder);
        bar->SetIcon(Solid(Qt::red));
        holder->setEnabled(inactive);
        Show(!inactive);
        const QColor faded = Rendered(*bar).pixelColor(middle);
        EXPECT_NE(faded, QColor(Qt::red)) << inactive;
        // Pure red has no green at all, so a high green value shows the icon was blended towards a
        // light colour and not merely changed.
        EXPECT_GT(faded.green(), 150) << inactive;
    }
}

TEST_F(UtilityButtonBarTest, AnIconFromTheOwnerIsAskedAtEveryPaintAndTheGripDrawsItsPicture)
{
    int asked = 0;
    bar->ProvideIcons = [&] {
        ++asked;
        return Solid(Qt::blue);
    };
    Show();
    // Showing the window may already have painted the bar, so counting starts again here.
    asked = 0;
    Rendered(*bar);
    Rendered(*bar);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Rendered(*bar).pixelColor(30, 11), QColor(Qt::blue));
    bar->SetIcon(Solid(Qt::red));
    EXPECT_EQ(Rendered(*bar).pixelColor(30, 11), QColor(Qt::red));
    // Two paints, then a third for the blue check. The paint after SetIcon() did not ask, because
    // an icon set directly wins over the owner's callback.
    EXPECT_EQ(asked, 3);

    UtilityButtonBarTesting::SetGripPictures([] { return std::make_pair(Solid(Qt::green, 6)->Pic, QImage()); });
    auto* grip = Place(QRect(0, 100, 200, 8));
    grip->IsResizerHandle = true;
    grip->ProvideIcons = [&] {
        ++asked;
        return Solid(Qt::blue);
    };
    EXPECT_EQ(Rendered(*grip).pixelColor(100, 4), QColor(Qt::green));
    // Still three: a grip paints its own picture and does not ask the owner, even with a callback
    // set.
    EXPECT_EQ(asked, 3);
}

TEST_F(UtilityButtonBarTest, TheGripDrawsTheProjectsResizerPicture)
{
    TestSupport::ProjectResources resources;
    resources.Copy();
    // Without the project's picture the comparisons below would prove nothing, so the test stops
    // here.
    ASSERT_FALSE(picBorderlessResizer().isNull());
    const QRect where(0, 100, 200, 16);
    // No picture yet; the grip takes one at the first paint that has it.
    UtilityButtonBarTesting::SetGripPictures([] { return std::make_pair(QImage(), QImage()); });
    auto* grip = Place(where);
    grip->IsResizerHandle = true;
    Show();
    // The same grip painted without a picture, as the baseline for the next comparison.
    const QImage none = Rendered(*grip);
    // Removes the override, so the grip has to find its picture by its own means.
    UtilityButtonBarTesting::SetGripPictures({});
    const QImage own = Rendered(*grip);
    EXPECT_NE(own, none) << "the grip drew no picture of its own";

    // The second grip must be a new one, since the first already took its picture. It gets the
    // same place and size so the two images can be compared pixel for pixel.
    delete grip;
    UtilityButtonBarTesting::SetGripPictures(
        [] { return std::make_pair(picBorderlessResizer(), picBorderlessResizer2x()); });
    auto* given = Place(where);
    given->IsResizerHandle = true;
    // A child added to a window that is already visible stays hidden until it is shown itself.
    given->show();
    EXPECT_EQ(own, Rendered(*given));
}
