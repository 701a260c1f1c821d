#pragma once

#include <QString>

#include <functional>

// One-shot calls on the main thread some milliseconds from now, each under a
// key: a call pending under the same key is replaced, and a key can be
// cancelled. Main thread only; calls still pending when the application
// object goes away are dropped.
namespace DeferredCalls {

void CallLater(const QString& key, int ms, std::function<void()> call);
void Cancel(const QString& key);
bool IsPending(const QString& key);
// The delay the pending call was given; -1 when none is pending.
int PendingDelay(const QString& key);

} // namespace DeferredCalls
