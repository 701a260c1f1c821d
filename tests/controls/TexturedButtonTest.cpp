#include "ButtonEvents.h"

#include "controls/buttons/TexturedButton.h"
#include "core/CorePreferences.h"
#include "platform/sim/SimAppearance.h"
#include "support/PreferenceFixtures.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace ButtonEvents;

namespace {

// A window holding a field and, after it, one 100 x 23 button, with the
// actions the button raised counted.
class TexturedButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CorePreferences::Load();
        window = std::make_unique<QWidget>();
        window->resize(200, 80);
        field = new QLineEdit(window.get());
        field->setGeometry(10, 40, 100, 23);
        button = new TexturedButton(QStringLiteral("Continue"), window.get());
        button->setGeometry(10, 10, 100, 23);
        QObject::connect(button, &TexturedButton::Action, [this] { ++actions; });
    }
    // Full keyboard access as the desktop keeps it: 3 on, 2 off.
    void SetKeyboardAccess(int mode)
    {
        prefs.Domain().Seed(QStringLiteral("NSGlobalDomain"), QStringLiteral("AppleKeyboardUIMode"),
                            Platform::PlistValue::FromInteger(mode));
    }
    // The middle of the body on the screen, below the caption's reach.
    QColor Body() const { return OnScreen(*button).pixelColor(4, 12); }

    TestSupport::SimPreferences prefs;
    std::unique_ptr<QWidget> window;
    QLineEdit* field = nullptr;
    TexturedButton* button = nullptr;
    int actions = 0;
};

// The lowest row that holds anything drawn, and how far down it is.
int BodyRows(const QImage& image)
{
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 0) {
                return y + 1;
            }
        }
    }
    return 0;
}

// Counts the key presses that reach the object, that is the ones the
// control under it passed on.
struct KeysPassedOn : QObject {
    int Count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            ++Count;
        }
        return false;
    }
};

} // namespace

TEST_F(TexturedButtonTest, ActionComesOnlyFromAReleaseInsideEdgesIncluded)
{
    ASSERT_TRUE(Show(*window));
    const struct {
        const char* Case;
        std::vector<std::pair<int, int>> Drags;
        int ReleaseX, ReleaseY;
        int Actions;
    } cases[] = {
        {"inside", {}, 50, 10, 1},
        {"on the right edge line", {}, 100, 10, 1},
        {"on the bottom edge line", {}, 50, 23, 1},
        {"one left of the control", {}, -1, 10, 0},
        {"one right of the edge line", {}, 101, 10, 0},
        {"out and back in", {{150, 10}, {50, 12}}, 50, 12, 1},
        {"out and released outside", {{150, 10}}, 150, 10, 0},
        {"out and released on the field below", {{50, 40}}, 50, 40, 0},
    };
    for (const auto& c : cases) {
        actions = 0;
        Press(*button, 50, 10);
        for (const auto& [x, y] : c.Drags) {
            Drag(*button, x, y);
        }
        Release(*button, c.ReleaseX, c.ReleaseY);
        EXPECT_EQ(actions, c.Actions) << c.Case;
    }
}

TEST_F(TexturedButtonTest, TheBodyLooksPressedOnlyWhileThePressIsHeldInside)
{
    ASSERT_TRUE(Show(*window));
    const QColor idle = Body();
    Press(*button, 50, 10);
    const QColor held = Body();
    EXPECT_LT(held.lightness(), idle.lightness() - 40);
    Drag(*button, 150, 10);
    EXPECT_EQ(Body(), idle);
    Drag(*button, 50, 12);
    EXPECT_EQ(Body(), held);
    EXPECT_EQ(actions, 0); // nothing until the release
    Release(*button, 50, 12);
    EXPECT_EQ(Body(), idle);
    EXPECT_EQ(actions, 1);

    // Released outside, it goes back to its idle look too.
    Press(*button, 50, 10);
    Drag(*button, 150, 10);
    Release(*button, 150, 10);
    EXPECT_EQ(Body(), idle);
    EXPECT_EQ(actions, 1);
}

// With full keyboard access the button is in the Tab chain; there Return,
// Enter and Space push it, and every other key goes on to the window.
TEST_F(TexturedButtonTest, ReturnEnterAndSpacePushTheFocusedButtonOtherKeysPassOn)
{
    SetKeyboardAccess(3);
    KeysPassedOn passed;
    window->installEventFilter(&passed);
    ASSERT_TRUE(Show(*window));
    field->setFocus();
    Type(*window, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button);
    const struct {
        Qt::Key Key;
        bool Used;
    } cases[] = {{Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Space, true}, {Qt::Key_A, false}};
    for (const auto& c : cases) {
        actions = 0;
        passed.Count = 0;
        Type(*window, c.Key);
        EXPECT_EQ(actions, c.Used ? 1 : 0) << c.Key;
        EXPECT_EQ(passed.Count, c.Used ? 0 : 1) << c.Key;
    }
    // Tab moves on to the field and pushes nothing.
    actions = 0;
    Type(*window, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(actions, 0);
}

TEST_F(TexturedButtonTest, TheFocusRuleIsTakenOnceWhenTheButtonOpens)
{
    for (const int mode : {2, 3}) {
        SetUp();
        SetKeyboardAccess(mode);
        Qt::FocusPolicy atOpening = Qt::StrongFocus;
        QObject::connect(button, &TexturedButton::Opening, [&] { atOpening = button->focusPolicy(); });
        ASSERT_TRUE(Show(*window));
        // Opening comes before the rule is set.
        EXPECT_EQ(atOpening, Qt::NoFocus);
        EXPECT_EQ(button->focusPolicy(), mode == 3 ? Qt::TabFocus : Qt::NoFocus) << mode;
        // A later change of the desktop's setting is not looked at.
        SetKeyboardAccess(mode == 3 ? 2 : 3);
        button->hide();
        button->show();
        EXPECT_EQ(button->focusPolicy(), mode == 3 ? Qt::TabFocus : Qt::NoFocus) << mode;

        // Without full keyboard access Tab passes the button by, and its
        // keys reach the field instead.
        field->setFocus();
        Type(*window, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget() == button, mode == 3) << mode;
        Type(*window, Qt::Key_Space);
        EXPECT_EQ(actions, mode == 3 ? 1 : 0) << mode;
    }
}

TEST_F(TexturedButtonTest, TheBodyHeightIsLatchedAtTheFirstPaint)
{
    const struct {
        int FirstHeight, LaterHeight;
        bool Dynamic;
        int Rows;
    } cases[] = {
        {18, 18, false, 18},
        {20, 20, false, 19},
        {23, 23, false, 23},
        {30, 30, false, 23},
        {40, 40, true, 40},
        // Latched small at 20: still the small body at 30, dynamic or not.
        {20, 30, true, 19},
        // A dynamic body shrunk below its outline draws what fits, no fill.
        {40, 2, true, 2},
        {40, 1, true, 1},
    };
    for (const auto& c : cases) {
        TexturedButton fresh(QStringLiteral("OK"));
        fresh.SetDynamicHeight(c.Dynamic);
        fresh.resize(80, c.FirstHeight);
        Rendered(fresh);
        fresh.resize(80, c.LaterHeight);
        EXPECT_EQ(BodyRows(Rendered(fresh)), c.Rows) << c.FirstHeight << " then " << c.LaterHeight;
        EXPECT_EQ(fresh.SmallVersion(), c.FirstHeight < 23);
    }
}

TEST_F(TexturedButtonTest, PressedLightAndDarkBodies)
{
    // The middle of the body, below the caption's reach.
    auto body = [](TexturedButton& b) { return Rendered(b).pixelColor(4, 12); };
    TexturedButton light;
    light.resize(80, 23);
    const QColor idle = body(light);
    EXPECT_GT(idle.lightness(), 160);
    light.SetDrawPressed(true);
    EXPECT_LT(body(light).lightness(), idle.lightness());

    TexturedButton dark;
    dark.resize(80, 23);
    dark.SetDarkButton(true);
    EXPECT_LT(body(dark).lightness(), 80);
    // Its bottom edge is a faint white, blended with what lies under it: a
    // painter never refuses a translucent colour, so the opaque grey that
    // OnDarkBackground picks for such a surface never shows.
    for (const bool onDark : {false, true}) {
        dark.SetOnDarkBackground(onDark);
        EXPECT_EQ(Rendered(dark).pixelColor(40, 22), QColor(255, 255, 255, 17)) << onDark;
    }

    // The desktop's dark look gives the dark style too.
    auto* appearance = new Platform::Sim::SimAppearance();
    auto previous = Platform::ServiceSlot<Platform::Appearance>::Install(
        std::unique_ptr<Platform::Appearance>(appearance));
    appearance->SetDark(true);
    TexturedButton followed;
    followed.resize(80, 23);
    EXPECT_LT(body(followed).lightness(), 80);
    Platform::ServiceSlot<Platform::Appearance>::Install(std::move(previous));
}
