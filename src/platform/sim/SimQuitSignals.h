#pragma once

#include "platform/QuitSignals.h"

namespace Platform::Sim {

// Delivers requests that a test raises.
class SimQuitSignals final : public QuitSignals {
public:
    void Watch(std::function<void(QuitSignal)> handler) override { mHandler = std::move(handler); }
    void Stop() override { mHandler = nullptr; }

    // False when nothing watches.
    bool Raise(QuitSignal signal)
    {
        if (!mHandler) {
            return false;
        }
        mHandler(signal);
        return true;
    }

private:
    std::function<void(QuitSignal)> mHandler;
};

} // namespace Platform::Sim
