#pragma once

#include "platform/Appearance.h"

namespace Platform::Sim {

// Light until a test switches it; a switch to the other state is reported.
class SimAppearance final : public Appearance {
public:
    bool IsDark() const override { return mDark; }
    void Watch(std::function<void()> changed) override { mChanged = std::move(changed); }
    void Stop() override { mChanged = nullptr; }

    void SetDark(bool dark)
    {
        if (dark == mDark) {
            return;
        }
        mDark = dark;
        if (mChanged) {
            mChanged();
        }
    }

private:
    bool mDark = false;
    std::function<void()> mChanged;
};

} // namespace Platform::Sim
