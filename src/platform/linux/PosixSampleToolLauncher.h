#pragma once

#include "platform/SampleTool.h"

namespace Platform::Linux {

// Runs the sampling tool through posix_spawn with non-blocking pipes and
// watches its end through a process descriptor.
class PosixSampleToolLauncher final : public SampleToolLauncher {
public:
    QString ToolPath() override;
    SampleToolFile Inspect(const QString& path) override;
    std::unique_ptr<SampleToolTask> Launch(const QString& path, const QStringList& arguments,
                                           QString& failure) override;
};

} // namespace Platform::Linux
