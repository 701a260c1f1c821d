/*
 * Checks the contrast measure and the two functions built around it: ReadableOn, which adjusts one
 * text colour for two grounds, and Readable, which goes over a whole palette. The threshold
 * throughout is a contrast of 4.5. Tests also hold the other side of the rule, that a colour which
 * already passes stays as it is and one that fails moves no further than it must.
 */
#include "foundation/ReadablePalette.h"

#include <gtest/gtest.h>

namespace {

using ReadablePalette::Contrast;
using ReadablePalette::Readable;
using ReadablePalette::ReadableOn;

TEST(ReadablePalette, ContrastIsTheGuidelinesRatio)
{
    EXPECT_NEAR(Contrast(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(Contrast(QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)), 1.0, 1e-9);
}

TEST(ReadablePalette, AFaintTextMovesJustFarEnoughAwayFromItsGround)
{
    const struct {
        QColor Text;
        QColor Ground;
    } cases[] = {
        {QColor(0x55, 0x55, 0x55), QColor(0x1e, 0x1e, 0x1e)}, // dark grey on near-black
        {QColor(0xaa, 0xaa, 0xaa), Qt::white},                // light grey on white
        {QColor(0, 0, 0, 128), Qt::white},                    // half-transparent black, as Qt's default
        {QColor(0x3d, 0xae, 0xe9), QColor(0x2a, 0x2e, 0x32)}, // a link colour that reads already
    };
    for (const auto& each : cases) {
        // The function takes two grounds; passing the same one twice reduces the test to a single
        // ground.
        const QColor fixed = ReadableOn(each.Text, each.Ground, each.Ground);
        EXPECT_GE(Contrast(fixed, each.Ground), 4.5) << each.Text.name().toStdString();
        // The upper limit rules out a jump straight to black or white, which on a white ground
        // would give 21.
        EXPECT_LT(Contrast(fixed, each.Ground), 6.0) << "moved no further than needed";
    }
    EXPECT_EQ(ReadableOn(Qt::black, Qt::white, Qt::white), QColor(Qt::black));
    // Readable on the field and on the window alike.
    const QColor both = ReadableOn(QColor(0x80, 0x80, 0x80), Qt::white, QColor(0xef, 0xef, 0xef));
    // The grey ground is the harder one for dark text: whatever reaches 4.5 on it has even more
    // contrast on white.
    EXPECT_GE(Contrast(both, QColor(0xef, 0xef, 0xef)), 4.5);
}

TEST(ReadablePalette, OnlyTheTextRolesThatFailChange)
{
    QPalette palette(QColor(0x2a, 0x2e, 0x32));
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    palette.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    // The same pair as the first case above, 0x55 on 0x1e, and the one text role here that is
    // meant to be too faint.
    palette.setColor(QPalette::PlaceholderText, QColor(0x55, 0x55, 0x55));
    palette.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    palette.setColor(QPalette::HighlightedText, QColor(0xfc, 0xfc, 0xfc));
    const QPalette readable = Readable(palette);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_GE(Contrast(readable.color(group, QPalette::PlaceholderText), readable.color(group, QPalette::Base)),
                  4.5);
        EXPECT_GE(Contrast(readable.color(group, QPalette::PlaceholderText), readable.color(group, QPalette::Window)),
                  4.5);
        EXPECT_EQ(readable.color(group, QPalette::Text), palette.color(group, QPalette::Text));
    }
    // Disabled texts and the selection keep the desktop's colours.
    EXPECT_EQ(readable.color(QPalette::Disabled, QPalette::PlaceholderText),
              palette.color(QPalette::Disabled, QPalette::PlaceholderText));
    // This pair has a contrast of only about 2.4 and is still left alone, so the threshold is not
    // applied to the selection.
    EXPECT_EQ(readable.color(QPalette::Active, QPalette::HighlightedText), QColor(0xfc, 0xfc, 0xfc));
    EXPECT_EQ(Readable(readable), readable) << "a readable palette stays as it is";
}

} // namespace
