#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QTimer;
class ApplicationsRequestTimers;

namespace ApplicationsRequestTimersTesting {
bool IsPending(const ApplicationsRequestTimers& timers, const QString& kind);
int PendingDelay(const ApplicationsRequestTimers& timers, const QString& kind);
} // namespace ApplicationsRequestTimersTesting

// The window's deferred requests: each kind of request has a one-shot timer
// of its own, so one can be cancelled without touching the others and
// closing the window can stop them all. A request of a kind that is pending
// already replaces it. Main thread only; the timers live with the owner.
class ApplicationsRequestTimers : public QObject {
    Q_OBJECT
public:
    explicit ApplicationsRequestTimers(QObject* owner);

    void CallLater(const QString& kind, int ms, std::function<void()> call);
    void CancelAll();
    // Runs a pending call now, as its timer would (tests move time on with it).
    bool Fire(const QString& kind);

private:
    friend bool ApplicationsRequestTimersTesting::IsPending(const ApplicationsRequestTimers&, const QString&);
    friend int ApplicationsRequestTimersTesting::PendingDelay(const ApplicationsRequestTimers&, const QString&);

    struct Request {
        QTimer* Timer = nullptr;
        std::function<void()> Call;
    };
    QHash<QString, Request> mRequests;
};
