#pragma once

#include "platform/DisplayLoss.h"

namespace Platform::Sim {

// Reports a loss that a test raises.
class SimDisplayLoss final : public DisplayLoss {
public:
    void Watch(std::function<void()> handler) override { mHandler = std::move(handler); }
    void Stop() override { mHandler = nullptr; }

    // False when nothing watches.
    bool Lose()
    {
        if (!mHandler) {
            return false;
        }
        mHandler();
        return true;
    }

private:
    std::function<void()> mHandler;
};

} // namespace Platform::Sim
