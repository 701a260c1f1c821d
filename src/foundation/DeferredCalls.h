#pragma once

#include <QString>

#include <functional>

class QObject;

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

// ---- Calls of one object ----------------------------------------------------
// The key of the owner's call of that name: two windows of one kind keep
// their calls apart.
QString OwnKey(const QObject* owner, const QString& name);
// A call of the owner under its key of that name; it does not run once the
// owner is gone.
void CallLater(QObject* owner, const QString& name, int ms, std::function<void()> call);
void Cancel(const QObject* owner, const QString& name);
// Every pending call of the owner, as when it closes.
void CancelAll(const QObject* owner);

} // namespace DeferredCalls
