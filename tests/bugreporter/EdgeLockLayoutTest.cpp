// The edge-lock layout as toolkit API: controls at their design frames, and
// at another size each keeps its distances to the edges it is locked to.
#include "support/AppFixture.h"

#include "bugreporter/EdgeLockLayout.h"

#include <QPointer>

namespace {

// The size grows by 101 in width and 100 in height. A frame locked to the right but not the left
// moves, from 96 to 197; locked to both it widens, from 484 to 585. The vertical edges work alike:
// the top goes from 262 to 362, or the height from 193 to 293.
TEST(EdgeLockLayout, EachLockFollowsItsEdges)
{
    const QSize design(600, 550);
    const QSize size(701, 650);
    const QRect frame(96, 262, 484, 193);
    const struct {
        int Locks;
        QRect Expected;
    } cases[] = {
        {EdgeLockLayout::kLeft | EdgeLockLayout::kTop, frame},
        {EdgeLockLayout::kLeft | EdgeLockLayout::kTop | EdgeLockLayout::kRight, QRect(96, 262, 585, 193)},
        {EdgeLockLayout::kRight | EdgeLockLayout::kBottom, QRect(197, 362, 484, 193)},
        {EdgeLockLayout::kAll, QRect(96, 262, 585, 293)},
        {EdgeLockLayout::kLeft | EdgeLockLayout::kBottom, QRect(96, 362, 484, 193)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EdgeLockLayout::FrameFor(frame, c.Locks, design, size), c.Expected) << c.Locks;
        // At the design size the growth is zero, so no lock may change the frame.
        EXPECT_EQ(EdgeLockLayout::FrameFor(frame, c.Locks, design, design), frame) << c.Locks;
    }
}

class EdgeLockLayoutTest : public TestSupport::AppFixture {};

TEST_F(EdgeLockLayoutTest, AddPlacesAndApplyMovesEveryControlStillThere)
{
    QWidget parent;
    parent.resize(600, 550);
    EdgeLockLayout locks(QSize(600, 550));
    auto* stretched = new QWidget(&parent);
    auto* moved = new QWidget(&parent);
    QPointer<QWidget> gone = new QWidget(&parent);
    // Leaves 20 at the right and 52 at the bottom, which at 700 by 600 gives 660 by 528.
    locks.Add(stretched, QRect(20, 20, 560, 478), EdgeLockLayout::kAll);
    locks.Add(moved, QRect(500, 510, 80, 20), EdgeLockLayout::kRight | EdgeLockLayout::kBottom);
    locks.Add(gone, QRect(1, 1, 10, 10), EdgeLockLayout::kAll);
    EXPECT_EQ(stretched->geometry(), QRect(20, 20, 560, 478));
    // Destroyed between Add and Apply, so Apply has to skip the entry instead of reaching a dead
    // widget.
    delete gone;

    locks.Apply(QSize(700, 600));
    EXPECT_EQ(stretched->geometry(), QRect(20, 20, 660, 528));
    EXPECT_EQ(moved->geometry(), QRect(600, 560, 80, 20));
    EXPECT_TRUE(gone.isNull());
}

} // namespace
