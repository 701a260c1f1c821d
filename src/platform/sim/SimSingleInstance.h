#pragma once

#include "platform/SingleInstance.h"

namespace Platform::Sim {

// A scripted claim: by default this process is the first copy. Reopen()
// plays a later launch.
class SimSingleInstance final : public SingleInstance {
public:
    Claim Register(std::function<void()> onReopen, QString& error) override;
    void Close() override;

    // The next Register finds another copy running (Forwarded), or fails with
    // the reason when it is not empty.
    void SetOtherCopyRunning(bool running) { mOtherCopy = running; }
    void SetFailure(const QString& reason) { mFailure = reason; }

    // A later launch asks to reopen; false when nothing listens.
    bool Reopen();

    bool IsHeld() const { return mHeld; }
    int CloseCount() const { return mCloseCount; }

private:
    std::function<void()> mOnReopen;
    bool mOtherCopy = false;
    QString mFailure;
    bool mHeld = false;
    int mCloseCount = 0;
};

} // namespace Platform::Sim
