#pragma once

#include "platform/ToolLauncher.h"

namespace Platform::Linux {

// Runs tools through QProcess with an argument vector, never a shell.
class LinuxToolLauncher final : public ToolLauncher {
public:
    bool ToolExists(const QString& path) override;
    std::unique_ptr<ToolProcess> Launch(const QString& path, const QStringList& arguments,
                                        ToolLaunchError& error) override;
};

} // namespace Platform::Linux
