/*
 * Checks how a row of segments turns clicks and calls into events, and how segments are found for
 * pressing and enabling. A segment's tag decides its event: the special glyphs raise their own
 * signals, and other tags raise OtherPressed with index and tag text. Press, PressButtonWithTag
 * and the enabling calls search by different properties, so the tests give segments captions, tags
 * and tool tips that deliberately disagree. Recorder gathers the signals as words, which lets one
 * list comparison check both kind and order.
 */
#include "controls/segmented/SegmentedButton.h"
#include "controls/segmented/Segment.h"
#include "foundation/UnsupportedFormatException.h"

#include <gtest/gtest.h>

namespace {

// Records the events of a segmented button as short words.
struct Recorder {
    SegmentedButton Row;
    QStringList Events;
    // The lambdas keep the address of this recorder, so it must stay in place while Row can still
    // emit.
    Recorder()
    {
        QObject::connect(&Row, &SegmentedButton::AddPressed, [this] { Events << "add"; });
        QObject::connect(&Row, &SegmentedButton::RemovePressed, [this] { Events << "remove"; });
        QObject::connect(&Row, &SegmentedButton::GearPressed, [this] { Events << "gear"; });
        QObject::connect(&Row, &SegmentedButton::EditPressed, [this] { Events << "edit"; });
        QObject::connect(&Row, &SegmentedButton::OtherPressed, [this](int index, Segment* segment) {
            Events << QStringLiteral("other %1 %2").arg(index).arg(segment->TagText());
        });
    }
};

} // namespace

TEST(SegmentedButtonTest, SegmentsRaiseTheEventOfTheirTag)
{
    Recorder r;
    Segment* add = r.Row.AddSpecialButton(SegmentedButton::AddGlyph, QStringLiteral("Add"));
    Segment* remove = r.Row.AddSpecialButton(SegmentedButton::RemoveGlyph, QStringLiteral("Remove"));
    Segment* gear = r.Row.AddSpecialButton(SegmentedButton::GearGlyph, QStringLiteral("Settings"));
    Segment* edit = r.Row.AddSpecialButton(SegmentedButton::EditGlyph, QStringLiteral("Edit"));
    // The number 3 is stored as text, as the type check below shows, and appears in the event as
    // "other 4 3".
    Segment* open = r.Row.AddButton(QStringLiteral("Open"), true, 0, QImage(), QString(), 3);
    Segment* plusByTag = r.Row.AddButton(QStringLiteral("Plus"), true, 0, QImage(), QString(),
                                         SegmentedButton::AddGlyph);

    // Add and gear start enabled, remove and edit disabled.
    EXPECT_TRUE(add->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(gear->isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    for (Segment* special : {add, remove, gear, edit}) {
        EXPECT_EQ(special->width(), 30);
        EXPECT_TRUE(special->text().isEmpty());
        EXPECT_FALSE(special->icon().isNull());
    }
    EXPECT_EQ(open->Tag.typeId(), QMetaType::QString);
    EXPECT_TRUE(open->toolTip().isEmpty());

    // Clicking a disabled button does nothing, so these two must be enabled before the loop or
    // their words would be missing.
    remove->setEnabled(true);
    edit->setEnabled(true);
    for (Segment* segment : {add, remove, gear, edit, open, plusByTag}) {
        segment->click();
    }
    // The last "add" comes from an ordinary button that merely carries the glyph as its tag.
    EXPECT_EQ(r.Events, (QStringList{"add", "remove", "gear", "edit", "other 4 3", "add"}));
    EXPECT_THROW(r.Row.AddSpecialButton(QStringLiteral("+"), QString()), UnsupportedFormatException);
    // The refused button must leave no segment behind.
    EXPECT_EQ(r.Row.SegmentCount(), 6);
}

TEST(SegmentedButtonTest, PressingByNameAndByTag)
{
    Recorder r;
    r.Row.AddButton(QStringLiteral("Open"), true, 0, QImage(), QString(), SegmentedButton::EditGlyph);
    r.Row.AddButton(QStringLiteral("Show"), false, 0, QImage(), QString(), QStringLiteral("show"));
    r.Row.AddButton(QStringLiteral("Run"), true, 0, QImage(), QString(), QStringLiteral("run"));

    // A glyph raises its event even without such a segment.
    r.Row.Press(SegmentedButton::AddGlyph);
    // A caption raises OtherPressed whatever its tag.
    r.Row.Press(QStringLiteral("open"));
    r.Row.PressButtonWithTag(QStringLiteral("RUN"));
    // This segment was added disabled, so pressing it by tag raises nothing and "show" is absent
    // from the list.
    r.Row.PressButtonWithTag(QStringLiteral("show"));
    // Found by tag, the first segment raises "edit"; found by caption above, the same segment
    // raised OtherPressed.
    r.Row.PressButtonWithTag(SegmentedButton::EditGlyph);
    EXPECT_EQ(r.Events, (QStringList{"add", QString("other 0 ") + SegmentedButton::EditGlyph, "other 2 run", "edit"}));

    EXPECT_THROW(r.Row.Press(QStringLiteral("Missing")), UnsupportedFormatException);
    try {
        // Unlike Press, this call needs a segment with the tag, so the glyph that Press accepted
        // throws here.
        r.Row.PressButtonWithTag(SegmentedButton::AddGlyph);
        ADD_FAILURE() << "no exception";
    } catch (const RuntimeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Missing Segment with Tag: ") + SegmentedButton::AddGlyph);
    }
}

TEST(SegmentedButtonTest, EnablingByCaptionTooltipAndTag)
{
    Recorder r;
    Segment* first = r.Row.AddButton(QStringLiteral("Open"), true, 0, QImage(), QStringLiteral("Gear"), 3);
    Segment* second = r.Row.AddButton(QStringLiteral("OPEN"), true, 0, QImage(), QString(), QStringLiteral("x"));
    Segment* gear = r.Row.AddSpecialButton(SegmentedButton::GearGlyph, QStringLiteral("Settings"));

    // Captions match without regard to letter case, and every match is switched, not just the
    // first.
    r.Row.SetEnabledByTitle(QStringLiteral("open"), false);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(second->isEnabled());
    // The tag given as the number 3 is found by the text "3" and by the number alike.
    r.Row.SetEnabledByTag(QStringLiteral("3"), true);
    EXPECT_TRUE(first->isEnabled());
    r.Row.SetEnabledByTag(3, false);
    EXPECT_FALSE(first->isEnabled());

    // The properties look for the tooltip, not the glyph.
    EXPECT_FALSE(r.Row.GearEnabled());
    r.Row.SetGearEnabled(true);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(r.Row.GearEnabled());
    r.Row.SetGearEnabled(false);
    // The real gear segment has the tool tip "Settings", so GearEnabled passes it by and switches
    // the ordinary button whose tool tip is "Gear".
    EXPECT_TRUE(gear->isEnabled());
    EXPECT_FALSE(r.Row.PlusEnabled());
}
