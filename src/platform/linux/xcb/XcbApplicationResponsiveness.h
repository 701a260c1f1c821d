#pragma once

#include "platform/ApplicationResponsiveness.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <memory>

class QSocketNotifier;
struct xcb_connection_t;

namespace Platform::Linux {

// Asks a program's windows with the window manager's ping: each window of the
// process that lists _NET_WM_PING in WM_PROTOCOLS gets a ping, and the answer
// comes back on the root window. A ping left without an answer for the
// answer time means not responding; an answer, even a late one, means
// responding again. Without an X display every program counts as responding.
// Uses a connection of its own, read as answers arrive.
class XcbApplicationResponsiveness final : public ApplicationResponsiveness {
public:
    static constexpr double kDefaultAnswerSeconds = 5.0;

    // An empty display name means the one in DISPLAY.
    explicit XcbApplicationResponsiveness(QByteArray displayName = {}, double answerSeconds = kDefaultAnswerSeconds);
    ~XcbApplicationResponsiveness() override;

    std::optional<bool> IsNotResponding(qint32 pid) override;

private:
    struct Ping {
        double SentAt = 0; // monotonic seconds; 0 when none is waiting
        quint32 Stamp = 0; // what the answer carries back
        bool Answered = false;
        std::optional<bool> LastAnswer;
        double AskedAt = 0; // the last question about this process
    };

    bool Connect();
    void Drain();
    QList<quint32> PingableWindows(qint32 pid);
    // Every process's windows that answer pings, read at once.
    QHash<qint32, QList<quint32>> ReadPingableWindows();
    void SendPing(qint32 pid, const QList<quint32>& windows);
    void WatchRoot(bool watch);
    double Now() const;

    QByteArray mDisplayName;
    double mAnswerSeconds;
    bool mTried = false;
    xcb_connection_t* mConnection = nullptr;
    quint32 mRoot = 0;
    quint32 mAtomClientList = 0;
    quint32 mAtomPid = 0;
    quint32 mAtomProtocols = 0;
    quint32 mAtomPing = 0;
    bool mWatching = false;
    quint32 mNextStamp = 1;
    std::unique_ptr<QSocketNotifier> mNotifier;
    QHash<qint32, Ping> mPings;
    // The last reading of the windows, good for the questions of one pass.
    static constexpr double kWindowsFreshSeconds = 0.5;
    QHash<qint32, QList<quint32>> mPingable;
    double mPingableAt = -1;
};

} // namespace Platform::Linux
