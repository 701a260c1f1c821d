#pragma once

#include "platform/QuitSignals.h"

#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace Platform::Linux {

// SIGINT, SIGTERM and SIGHUP through a self-pipe: the handler only writes the
// signal's number into a pipe, and a socket notifier reads it on the main
// thread. The end of the desktop session comes from the session manager
// through the application object.
class SelfPipeQuitSignals final : public QObject, public QuitSignals {
public:
    SelfPipeQuitSignals() = default;
    ~SelfPipeQuitSignals() override;

    void Watch(std::function<void(QuitSignal)> handler) override;
    void Stop() override;

    // Catches the signals from the first moment of the program: each one
    // waits in the pipe until a watcher starts. False when the pipe cannot
    // be made; the signals then keep their default handling.
    static bool CatchEarly();

private:
    void Drain();

    std::function<void(QuitSignal)> mHandler;
    std::unique_ptr<QSocketNotifier> mNotifier;
    QMetaObject::Connection mSessionConnection;
};

} // namespace Platform::Linux
