/*
 * Runs the continuation directly when the tray is there, or else makes a polling object, a child
 * of the application object, that runs it once and deletes itself.
 */
#include "app/TrayWait.h"

#include "platform/StatusBar.h"

#include <QCoreApplication>
#include <QTimer>

void TrayWait::Start(std::function<void()> then, int checks, int intervalMs)
{
    if (Platform::Tray().IsAvailable()) {
        then();
        return;
    }
    new TrayWait(std::move(then), checks, intervalMs);
}

TrayWait::TrayWait(std::function<void()> then, int checks, int intervalMs)
    : QObject(QCoreApplication::instance())
    , mThen(std::move(then))
    , mChecksLeft(checks)
    , mTimer(new QTimer(this))
{
    connect(mTimer, &QTimer::timeout, this, &TrayWait::Check);
    mTimer->start(intervalMs);
}

// With the default 150 checks 100 ms apart, the wait ends after about 15 seconds at the latest.
void TrayWait::Check()
{
    --mChecksLeft;
    if (!Platform::Tray().IsAvailable() && mChecksLeft > 0) {
        return;
    }
    // Stopped before the continuation runs: should that turn an event loop, another timeout would
    // call the function already moved out.
    mTimer->stop();
    deleteLater();
    const std::function<void()> then = std::move(mThen);
    then();
}
