#include "update/EdgeLocks.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>

namespace {

const char* const kEdgeLocksProperty = "EdgeLocks";

} // namespace

EdgeLocks::EdgeLocks(QWidget* parent, const QSize& designSize)
    : QObject(parent)
    , mParent(parent)
    , mSize(designSize)
{
    parent->installEventFilter(this);
}

void EdgeLocks::Lock(QWidget* child, int edges)
{
    child->setProperty(kEdgeLocksProperty, edges);
}

bool EdgeLocks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mParent && event->type() == QEvent::Resize) {
        Follow(static_cast<QResizeEvent*>(event)->size());
    }
    return QObject::eventFilter(watched, event);
}

void EdgeLocks::Follow(const QSize& newSize)
{
    const int dx = newSize.width() - mSize.width();
    const int dy = newSize.height() - mSize.height();
    mSize = newSize;
    if (dx == 0 && dy == 0) {
        return;
    }
    for (QWidget* child : mParent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant locks = child->property(kEdgeLocksProperty);
        if (!locks.isValid()) {
            continue;
        }
        const int edges = locks.toInt();
        QRect frame = child->geometry();
        if ((edges & Left) && (edges & Right)) {
            frame.setWidth(frame.width() + dx);
        } else if (edges & Right) {
            frame.translate(dx, 0);
        }
        if ((edges & Top) && (edges & Bottom)) {
            frame.setHeight(frame.height() + dy);
        } else if (edges & Bottom) {
            frame.translate(0, dy);
        }
        child->setGeometry(frame);
    }
}
