/*
 * Stores each control with its design frame and locks, then recomputes the frames from the stored
 * ones on each Apply, so repeated resizing adds up no drift.
 */
#include "bugreporter/EdgeLockLayout.h"

EdgeLockLayout::EdgeLockLayout(const QSize& designSize)
    : mDesign(designSize)
{
}

void EdgeLockLayout::Add(QWidget* control, const QRect& frame, int locks)
{
    control->setGeometry(frame);
    mEntries.push_back({control, frame, locks});
}

void EdgeLockLayout::Apply(const QSize& size) const
{
    for (const Entry& entry : mEntries) {
        if (entry.Control) {
            entry.Control->setGeometry(FrameFor(entry.Frame, entry.Locks, mDesign, size));
        }
    }
}

QRect EdgeLockLayout::FrameFor(const QRect& frame, int locks, const QSize& design, const QSize& size)
{
    // Growing from 600x550 to 700x600 gives 100 and 50: a frame 484 wide locked left and right
    // becomes 584 wide, one locked right alone moves 100.
    const int dx = size.width() - design.width();
    const int dy = size.height() - design.height();
    int left = frame.left();
    int top = frame.top();
    int width = frame.width();
    int height = frame.height();
    if (locks & kRight) {
        if (locks & kLeft) {
            width += dx;
        } else {
            left += dx;
        }
    }
    if (locks & kBottom) {
        if (locks & kTop) {
            height += dy;
        } else {
            top += dy;
        }
    }
    return QRect(left, top, width, height);
}
