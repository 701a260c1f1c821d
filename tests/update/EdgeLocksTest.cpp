// The edge locks as toolkit API: as the parent changes size, each locked
// child keeps its distances to the edges it is locked to; the rest stay.
#include "support/AppFixture.h"

#include "update/EdgeLocks.h"

namespace {

class EdgeLocksTest : public TestSupport::AppFixture {};

TEST_F(EdgeLocksTest, LockedChildrenFollowTheParentsSize)
{
    QWidget parent;
    parent.resize(400, 300);
    new EdgeLocks(&parent, QSize(400, 300));
    const struct {
        int Edges;
        QRect Expected;
    } cases[] = {
        {EdgeLocks::Left | EdgeLocks::Top, QRect(20, 30, 100, 40)},
        {EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right, QRect(20, 30, 150, 40)},
        {EdgeLocks::Right | EdgeLocks::Bottom, QRect(70, 55, 100, 40)},
        {EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right | EdgeLocks::Bottom, QRect(20, 30, 150, 65)},
        {-1, QRect(20, 30, 100, 40)},
    };
    QList<QWidget*> children;
    for (const auto& c : cases) {
        auto* child = new QWidget(&parent);
        child->setGeometry(20, 30, 100, 40);
        if (c.Edges >= 0) {
            EdgeLocks::Lock(child, c.Edges);
        }
        children.append(child);
    }
    // A hidden widget's resize is told only once it shows.
    parent.show();
    parent.resize(450, 325);
    QCoreApplication::processEvents();
    for (qsizetype i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children.at(i)->geometry(), cases[i].Expected) << cases[i].Edges;
    }
    // A child moved by code keeps its new place as the parent grows again.
    children.first()->move(5, 5);
    parent.resize(460, 325);
    QCoreApplication::processEvents();
    EXPECT_EQ(children.first()->pos(), QPoint(5, 5));
    EXPECT_EQ(children.at(1)->width(), 160);
}

} // namespace
