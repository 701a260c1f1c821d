/*
 * Holds each target on a single-shot timer of its own until no menu is open, then hands it to
 * FolderMenuController::PerformOpen. The timer list and the open check are static state shared by
 * these functions, without a lock.
 */
#include "foldermenu/FolderActionQueue.h"

#include "foldermenu/FolderMenuController.h"

#include <QTimer>

namespace FolderActionQueue {

namespace {

std::function<bool()>& MenuOpen()
{
    static std::function<bool()> check;
    return check;
}

// The queued targets each wait on a timer of their own; the list lets a
// shutdown drop them.
QList<QTimer*>& Pending()
{
    static QList<QTimer*> timers;
    return timers;
}

void Dispatch(QTimer* timer, const std::shared_ptr<FolderMenuTargetBVK>& target)
{
    // An empty check counts as closed; calling it would throw.
    if (MenuOpen() && MenuOpen()()) {
        timer->start(20);
        return;
    }
    Pending().removeAll(timer);
    // Deferred, because this runs inside the timer's own timeout signal.
    timer->deleteLater();
    FolderMenuController::PerformOpen(target);
}

} // namespace

void QueueFolderAction(const std::shared_ptr<FolderMenuTargetBVK>& target)
{
    if (!target) {
        return;
    }
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, target] { Dispatch(timer, target); });
    Pending().append(timer);
    timer->start(1);
}

void SetMenuOpenCheck(std::function<bool()> isOpen)
{
    MenuOpen() = std::move(isOpen);
}

void Cancel()
{
    const QList<QTimer*> timers = std::exchange(Pending(), {});
    // Deleting a timer also releases the target its lambda holds.
    for (QTimer* timer : timers) {
        delete timer;
    }
}

} // namespace FolderActionQueue
