#include "ButtonEvents.h"

#include "controls/buttons/TexturedButton.h"
#include "controls/buttons/UtilityButtonBar.h"
#include "support/PreferenceFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The dark pixels of a caption drawn on a light button: how many, where, how
// far the upper ones lean right of the lower ones, and the longest row of
// them without a gap.
struct Ink {
    int Count = 0;
    QRect Box;
    double Lean = 0;
    int LongestRun = 0;
};

Ink InkOf(const QImage& image)
{
    Ink ink;
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // Below the grey outline and the shadow: the caption itself.
            if (colour.alpha() > 200 && colour.lightness() < 80) {
                points << QPoint(x, y);
                ink.Box |= QRect(x, y, 1, 1);
                ink.LongestRun = std::max(ink.LongestRun, ++run);
            } else {
                run = 0;
            }
        }
    }
    ink.Count = static_cast<int>(points.size());
    double upper = 0;
    double lower = 0;
    int upperCount = 0;
    int lowerCount = 0;
    const int third = ink.Box.height() / 3;
    for (const QPoint& p : points) {
        if (p.y() < ink.Box.top() + third) {
            upper += p.x();
            ++upperCount;
        } else if (p.y() > ink.Box.bottom() - third) {
            lower += p.x();
            ++lowerCount;
        }
    }
    if (upperCount > 0 && lowerCount > 0) {
        ink.Lean = upper / upperCount - lower / lowerCount;
    }
    return ink;
}

class ButtonCaptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CorePreferences::Load();
        window = std::make_unique<QWidget>();
        window->resize(300, 100);
    }
    TestSupport::SimPreferences prefs;
    std::unique_ptr<QWidget> window;
};

} // namespace

// Bold, italic and underline are the caption's own styles on both buttons;
// each shows in the next paint and goes when it is switched off.
TEST_F(ButtonCaptionTest, TextStylesShowInThePaintedCaptionOfBothButtons)
{
    auto* textured = new TexturedButton(QStringLiteral("Continue"), window.get());
    textured->setGeometry(10, 10, 140, 23);
    auto* bar = new UtilityButtonBar(window.get());
    bar->setGeometry(10, 50, 140, 23);
    bar->SetCaption(QStringLiteral("Continue"));
    ASSERT_TRUE(ButtonEvents::Show(*window));

    const struct {
        const char* Name;
        ButtonCanvas* Button;
    } buttons[] = {{"textured", textured}, {"bar", bar}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.Name);
        const Ink plain = InkOf(ButtonEvents::Rendered(*b.Button));
        ASSERT_GT(plain.Count, 50);
        EXPECT_LT(plain.LongestRun, plain.Box.width() / 2);

        b.Button->SetTextBold(true);
        EXPECT_GT(InkOf(ButtonEvents::Rendered(*b.Button)).Count, plain.Count * 115 / 100);
        b.Button->SetTextBold(false);
        EXPECT_EQ(InkOf(ButtonEvents::Rendered(*b.Button)).Count, plain.Count);

        b.Button->SetTextItalic(true);
        EXPECT_GT(InkOf(ButtonEvents::Rendered(*b.Button)).Lean, plain.Lean + 0.5);
        b.Button->SetTextItalic(false);

        // An underline is one unbroken row of ink under the whole caption.
        b.Button->SetTextUnderline(true);
        const Ink underlined = InkOf(ButtonEvents::Rendered(*b.Button));
        EXPECT_GE(underlined.LongestRun, underlined.Box.width() * 9 / 10);
        EXPECT_GT(underlined.Box.bottom(), plain.Box.bottom());
        b.Button->SetTextUnderline(false);
        EXPECT_EQ(InkOf(ButtonEvents::Rendered(*b.Button)).LongestRun, plain.LongestRun);
    }
}

// The textured button's caption takes the size asked for; 0 is the font's
// standard size again.
TEST_F(ButtonCaptionTest, ATexturedButtonsFontSizeSetsItsCaptionsSize)
{
    auto* textured = new TexturedButton(QStringLiteral("Go"), window.get());
    textured->setGeometry(10, 10, 140, 23);
    ASSERT_TRUE(ButtonEvents::Show(*window));
    const Ink standard = InkOf(ButtonEvents::Rendered(*textured));
    ASSERT_GT(standard.Count, 10);

    textured->SetFontSize(6);
    const Ink small = InkOf(ButtonEvents::Rendered(*textured));
    textured->SetFontSize(16);
    const Ink large = InkOf(ButtonEvents::Rendered(*textured));
    EXPECT_LT(small.Box.height(), standard.Box.height());
    EXPECT_GT(large.Box.height(), standard.Box.height() + 2);
    EXPECT_GT(large.Box.width(), small.Box.width() * 2);
    textured->SetFontSize(0);
    EXPECT_EQ(InkOf(ButtonEvents::Rendered(*textured)).Box, standard.Box);
}
