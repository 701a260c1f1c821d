/*
 * Fires calls from the table of DeferredCalls without waiting for the event loop. Both helpers
 * stop the timer and empty the entry before running the call, so the call can schedule itself
 * again under the same key and stay pending.
 */
#include "foundation/DeferredCallsTesting.h"

#include "foundation/DeferredCallsState.h"

#include <QStringList>

#include <algorithm>

namespace DeferredCallsTesting {

int RunPending()
{
    // Keys are collected first because a running call may add or erase entries, which would
    // invalidate a live iterator.
    QStringList due;
    for (auto it = DeferredCalls::Detail::Calls().cbegin(); it != DeferredCalls::Detail::Calls().cend(); ++it) {
        if (it->Timer && it->Timer->isActive() && it->Call) {
            due << it.key();
        }
    }
    std::sort(due.begin(), due.end());
    int ran = 0;
    for (const QString& key : std::as_const(due)) {
        auto found = DeferredCalls::Detail::Calls().find(key);
        if (found == DeferredCalls::Detail::Calls().end() || !found->Timer || !found->Timer->isActive()) {
            continue; // cancelled by an earlier call
        }
        found->Timer->stop();
        const std::function<void()> run = std::move(found->Call);
        found->Call = nullptr;
        if (run) {
            run();
            ++ran;
        }
    }
    return ran;
}

bool RunNow(const QString& key)
{
    const auto found = DeferredCalls::Detail::Calls().find(key);
    // Goes by the stored call, not the timer: a cancelled or finished entry still exists but holds
    // no call.
    if (found == DeferredCalls::Detail::Calls().end() || !found->Call) {
        return false;
    }
    if (found->Timer) {
        found->Timer->stop();
    }
    const std::function<void()> run = std::move(found->Call);
    found->Call = nullptr;
    run();
    return true;
}

} // namespace DeferredCallsTesting
