#pragma once

#include "platform/KeyRecorder.h"

#include <QList>

#include <memory>

namespace Platform::Sim {

// Key presses that a test types. A monitor can be refused.
class SimKeyRecorder final : public KeyRecorder {
public:
    SimKeyRecorder();
    ~SimKeyRecorder() override;

    std::unique_ptr<KeyMonitor> Monitor(Handler handler, QString& error) override;

    // The next monitors are refused with this reason while it is set.
    void SetRefusal(const QString& reason) { mRefusal = reason; }
    // Types the key; true when a monitor kept it from the window.
    bool Press(const KeyPress& press);
    // The monitors alive now.
    int MonitorCount() const;

    struct Shared;

private:
    QString mRefusal;
    std::shared_ptr<Shared> mShared;
};

} // namespace Platform::Sim
