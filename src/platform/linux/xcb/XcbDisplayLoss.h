#pragma once

#include "platform/DisplayLoss.h"

namespace Platform::Linux {

// Qt's X11 back end warns, then exits, when the application's connection to
// the X server has broken. A message handler of the program's own sees the
// warning first: when the connection has an error by then, the handler runs.
// Under another display server nothing is ever reported.
class XcbDisplayLoss final : public DisplayLoss {
public:
    XcbDisplayLoss() = default;
    ~XcbDisplayLoss() override;

    void Watch(std::function<void()> handler) override;
    void Stop() override;
};

} // namespace Platform::Linux
