/*
 * Measures a request against a fixed end time on a replaceable millisecond clock; the timer only
 * wakes the object to look at that clock. Check then either starts the timer again or runs the
 * handler. Objects are listed in Live from construction to destruction, so a clock moved by hand
 * can reach them.
 */
#include "core/RequestDeadline.h"

#include "core/RequestDeadlineState.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace RequestDeadlineDetail {

std::function<qint64()>& Clock()
{
    static std::function<qint64()> clock;
    return clock;
}

std::vector<RequestDeadline*>& Live()
{
    static std::vector<RequestDeadline*> live;
    return live;
}

} // namespace RequestDeadlineDetail

RequestDeadline::RequestDeadline(int seconds, std::function<void()> passed)
    : mEnd(Now() + qint64(seconds) * 1000)
    , mPassed(std::move(passed))
{
    mTimer.setSingleShot(true);
    // Fired early or late by the system's timer slack, it looks at the clock.
    mTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&mTimer, &QTimer::timeout, [this] { Check(); });
    RequestDeadlineDetail::Live().push_back(this);
    mTimer.start(int(std::max<qint64>(mEnd - Now(), 0)));
}

RequestDeadline::~RequestDeadline()
{
    std::vector<RequestDeadline*>& live = RequestDeadlineDetail::Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

qint64 RequestDeadline::Now()
{
    if (const auto& clock = RequestDeadlineDetail::Clock()) {
        return clock();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void RequestDeadline::Check()
{
    const qint64 left = mEnd - Now();
    if (left > 0) {
        // A rest too long for the timer's int interval is waited out in parts, with a new look at
        // the clock after each.
        mTimer.start(int(std::min<qint64>(left, std::numeric_limits<int>::max())));
        return;
    }
    mTimer.stop();
    if (mPassed) {
        // Held in a local so the handler outlives this object if it destroys it; no member may be
        // touched after the call.
        const std::function<void()> passed = std::move(mPassed);
        passed();
    }
}
