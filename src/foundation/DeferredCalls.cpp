#include "foundation/DeferredCalls.h"
#include "foundation/DeferredCallsState.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>

namespace DeferredCalls::Detail {

QHash<QString, Pending>& Calls()
{
    static QHash<QString, Pending> calls;
    return calls;
}

} // namespace DeferredCalls::Detail

namespace DeferredCalls {

using Detail::Calls;
using Detail::Pending;

void CallLater(const QString& key, int ms, std::function<void()> call)
{
    Pending& pending = Calls()[key];
    pending.Call = std::move(call);
    if (!pending.Timer) {
        // Owned by the application object, so no timer outlives it.
        auto* timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [key] {
            const auto found = Calls().find(key);
            if (found == Calls().end()) {
                return;
            }
            // Taken out first: the call may schedule itself again.
            const std::function<void()> run = std::move(found->Call);
            found->Call = nullptr;
            if (run) {
                run();
            }
        });
        pending.Timer = timer;
    }
    pending.Timer->start(qMax(0, ms));
}

void Cancel(const QString& key)
{
    const auto found = Calls().find(key);
    if (found == Calls().end()) {
        return;
    }
    if (found->Timer) {
        found->Timer->stop();
    }
    found->Call = nullptr;
}

bool IsPending(const QString& key)
{
    const auto found = Calls().constFind(key);
    return found != Calls().constEnd() && found->Timer && found->Timer->isActive();
}

int PendingDelay(const QString& key)
{
    return IsPending(key) ? Calls().value(key).Timer->interval() : -1;
}

} // namespace DeferredCalls
