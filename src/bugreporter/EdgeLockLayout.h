#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

// Keeps controls at fixed distances from the edges of their container that
// they are locked to, as laid out at the design size: locked left and right,
// a control stretches; right alone, it moves with the right edge.
class EdgeLockLayout {
public:
    enum Lock : int { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8, kAll = 15 };

    explicit EdgeLockLayout(const QSize& designSize);

    // Places the control at its design frame and remembers its locks.
    void Add(QWidget* control, const QRect& frame, int locks);
    // Applies the locks for the container's new size.
    void Apply(const QSize& size) const;

    // The frame a control with that design frame and locks takes at a size.
    static QRect FrameFor(const QRect& frame, int locks, const QSize& design, const QSize& size);

private:
    struct Entry {
        QPointer<QWidget> Control;
        QRect Frame;
        int Locks = 0;
    };
    QSize mDesign;
    QList<Entry> mEntries;
};
