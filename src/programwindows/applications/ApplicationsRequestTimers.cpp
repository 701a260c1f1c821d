/*
 * Keeps one reusable single-shot timer per kind, with the latest call stored beside it.
 */
#include "programwindows/applications/ApplicationsRequestTimers.h"

#include <QTimer>

ApplicationsRequestTimers::ApplicationsRequestTimers(QObject* owner)
    : QObject(owner)
{
}

void ApplicationsRequestTimers::CallLater(const QString& kind, int ms, std::function<void()> call)
{
    Request& request = mRequests[kind];
    request.Call = std::move(call);
    if (!request.Timer) {
        // Created once per kind; later requests replace the call and restart this timer.
        request.Timer = new QTimer(this);
        request.Timer->setSingleShot(true);
        connect(request.Timer, &QTimer::timeout, this, [this, kind] { Fire(kind); });
    }
    request.Timer->start(qMax(0, ms));
}

void ApplicationsRequestTimers::CancelAll()
{
    for (Request& request : mRequests) {
        request.Timer->stop();
        // Dropping the call makes a later Fire return false.
        request.Call = nullptr;
    }
}

bool ApplicationsRequestTimers::Fire(const QString& kind)
{
    const auto found = mRequests.find(kind);
    if (found == mRequests.end() || !found->Call) {
        return false;
    }
    found->Timer->stop();
    // Taken out first: the call may schedule itself again.
    const std::function<void()> run = std::move(found->Call);
    // A moved-from function has no guaranteed state, so it is emptied explicitly, before run() can
    // alter mRequests and invalidate found.
    found->Call = nullptr;
    run();
    return true;
}
