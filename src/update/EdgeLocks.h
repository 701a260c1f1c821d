#pragma once

#include <QObject>
#include <QSize>

class QWidget;

// Keeps the children of one parent at their distances to the edges they are
// locked to as the parent changes size: locked left and right a child
// stretches, right only it moves, and the same for top and bottom. Changes
// are applied as the difference from the parent's previous size, so a child
// moved by code keeps its new place.
class EdgeLocks : public QObject {
    Q_OBJECT
public:
    enum Edge : int { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    // The parent's size the children's places were given for.
    EdgeLocks(QWidget* parent, const QSize& designSize);

    static void Lock(QWidget* child, int edges);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow(const QSize& newSize);

    QWidget* mParent;
    QSize mSize;
};
