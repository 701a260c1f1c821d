/*
 * Replaces the request clock with a counter moved by hand and checks the live deadlines after each
 * move. With the counter at 0, a new 60-second deadline passes once Advance has added 60000.
 */
#include "core/RequestDeadlineTesting.h"

#include "core/RequestDeadline.h"
#include "core/RequestDeadlineState.h"

#include <algorithm>
#include <memory>

namespace {

std::shared_ptr<qint64> gManualNow;

} // namespace

namespace RequestDeadlineTesting {

void UseManualClock()
{
    gManualNow = std::make_shared<qint64>(0);
    // The clock shares ownership of the counter, so it stays readable for as long as the clock is
    // installed.
    RequestDeadlineDetail::Clock() = [now = gManualNow] { return *now; };
}

void Advance(qint64 milliseconds)
{
    if (!gManualNow) {
        return;
    }
    *gManualNow += milliseconds;
    // A deadline's handler may end other requests and their deadlines.
    const std::vector<RequestDeadline*> waiting = RequestDeadlineDetail::Live();
    for (RequestDeadline* deadline : waiting) {
        // Looked up again each round; a pointer from the copy is only compared until it is found
        // here.
        const std::vector<RequestDeadline*>& live = RequestDeadlineDetail::Live();
        if (std::find(live.begin(), live.end(), deadline) != live.end()) {
            deadline->Check();
        }
    }
}

void UseSystemClock()
{
    // With an empty function, Now reads the steady clock again.
    RequestDeadlineDetail::Clock() = nullptr;
    gManualNow.reset();
}

} // namespace RequestDeadlineTesting
