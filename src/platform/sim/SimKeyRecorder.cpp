/*
 * Delivers scripted key presses to the live monitors, oldest first, until one handler returns
 * true. Monitors enter their handler in a list shared with the recorder, so a monitor can outlive
 * the recorder and still remove itself.
 */
#include "platform/sim/SimKeyRecorder.h"

namespace Platform::Sim {

struct SimKeyRecorder::Shared {
    QList<KeyRecorder::Handler*> Handlers;
};

namespace {

class SimKeyMonitor final : public KeyMonitor {
public:
    SimKeyMonitor(std::shared_ptr<SimKeyRecorder::Shared> shared, KeyRecorder::Handler handler)
        : mShared(std::move(shared))
        , mHandler(std::move(handler))
    {
        // The member's address identifies the monitor, so the object must stay where it was built.
        mShared->Handlers.append(&mHandler);
    }
    ~SimKeyMonitor() override { mShared->Handlers.removeAll(&mHandler); }

private:
    std::shared_ptr<SimKeyRecorder::Shared> mShared;
    KeyRecorder::Handler mHandler;
};

} // namespace

SimKeyRecorder::SimKeyRecorder()
    : mShared(std::make_shared<Shared>())
{
}

SimKeyRecorder::~SimKeyRecorder() = default;

std::unique_ptr<KeyMonitor> SimKeyRecorder::Monitor(Handler handler, QString& error)
{
    if (!mRefusal.isEmpty()) {
        error = mRefusal;
        return nullptr;
    }
    return std::make_unique<SimKeyMonitor>(mShared, std::move(handler));
}

bool SimKeyRecorder::Press(const KeyPress& press)
{
    // A handler may end its own monitor.
    const QList<Handler*> handlers = mShared->Handlers;
    for (Handler* handler : handlers) {
        // A handler may also end a later monitor, so each pointer is checked against the live list
        // before use. A monitor added during the press is not in the copy and misses it.
        if (mShared->Handlers.contains(handler) && (*handler)(press)) {
            return true;
        }
    }
    return false;
}

int SimKeyRecorder::MonitorCount() const
{
    return int(mShared->Handlers.size());
}

} // namespace Platform::Sim
