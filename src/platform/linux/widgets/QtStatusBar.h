#pragma once

#include "platform/StatusBar.h"

namespace Platform::Linux {

// The tray through QSystemTrayIcon: a StatusNotifierItem when the session
// bus has a watcher, else an XEmbed icon in the X11 tray.
class QtStatusBar final : public StatusBar {
public:
    bool IsAvailable() override;
    std::unique_ptr<StatusBarItem> CreateItem(const QIcon& image, QString& error) override;
};

} // namespace Platform::Linux
