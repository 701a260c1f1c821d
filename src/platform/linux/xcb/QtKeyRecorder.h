#pragma once

#include "platform/KeyRecorder.h"

namespace Platform::Linux {

// Key presses through an event filter on the application, which sees every
// key before the window it is meant for. Key codes and characters come from
// the key's unshifted symbol in the X keyboard map; without X, from the
// symbol Qt reports.
class QtKeyRecorder final : public KeyRecorder {
public:
    std::unique_ptr<KeyMonitor> Monitor(Handler handler, QString& error) override;
};

} // namespace Platform::Linux
