/*
 * Runs each call from a single-shot timer found through its string key in one shared table.
 * CallLater fills or refills the entry and restarts its timer; the timeout looks the key up again
 * and takes the call out before running it. Entries and their timers stay for reuse after a call
 * has run or been cancelled by key, until CancelAll erases an owner's entries. The owner overloads
 * build on the keyed ones by putting the owner's address into the key.
 */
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
        // Captures the key, not the entry: the table may have moved or dropped the entry by the
        // time the timer fires.
        QObject::connect(timer, &QTimer::timeout, timer, [key] {
            const auto found = Calls().find(key);
            if (found == Calls().end()) {
                return;
            }
            // Taken out first: the call may schedule itself again.
            const std::function<void()> run = std::move(found->Call);
            // A moved-from std::function has an unspecified value, so it is emptied explicitly.
            found->Call = nullptr;
            if (run) {
                run();
            }
        });
        pending.Timer = timer;
    }
    // Starting a running timer restarts it, so a replaced call waits its full new delay; a
    // negative delay counts as 0.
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
    // The full interval given at the start, not the time left.
    return IsPending(key) ? Calls().value(key).Timer->interval() : -1;
}

QString OwnKey(const QObject* owner, const QString& name)
{
    // The colon ends the address, so the prefix "1a:" of one owner cannot match a key starting
    // "1a2:".
    return QStringLiteral("%1:%2").arg(quintptr(owner), 0, 16).arg(name);
}

void CallLater(QObject* owner, const QString& name, int ms, std::function<void()> call)
{
    const QPointer<QObject> guard(owner);
    CallLater(OwnKey(owner, name), ms, [guard, call = std::move(call)] {
        if (guard) {
            call();
        }
    });
}

void Cancel(const QObject* owner, const QString& name)
{
    Cancel(OwnKey(owner, name));
}

void CancelAll(const QObject* owner)
{
    // Their entries go too, so windows that come and go leave no timers.
    const QString prefix = OwnKey(owner, QString());
    for (auto it = Calls().begin(); it != Calls().end();) {
        if (!it.key().startsWith(prefix)) {
            ++it;
            continue;
        }
        if (it->Timer) {
            it->Timer->stop();
            it->Timer->deleteLater();
        }
        // erase returns the next entry, so the loop must not advance again here.
        it = Calls().erase(it);
    }
}

} // namespace DeferredCalls
