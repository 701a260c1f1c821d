#pragma once

#include "platform/StatusBar.h"

#include <functional>
#include <memory>

namespace Platform::Linux {

class StatusNotifierWatch;

// The tray through QSystemTrayIcon: a StatusNotifierItem when the session
// bus has a watcher, else an XEmbed icon in the X11 tray.
//
// Whether a tray is there is kept, not asked at each opening of the menu:
// Qt's own answer opens new connections to the session bus every time. The
// StatusNotifierItem host is followed on the session bus, the XEmbed tray
// through xembedTrayOwned (the tray selection's owner, kept by its caller).
class QtStatusBar final : public StatusBar {
public:
    // Without xembedTrayOwned only a StatusNotifierItem host counts.
    explicit QtStatusBar(std::function<bool()> xembedTrayOwned = {});
    ~QtStatusBar() override;

    bool IsAvailable() override;
    std::unique_ptr<StatusBarItem> CreateItem(const QIcon& image, QString& error) override;

    // Whether IsAvailable answers from what it follows; until the bus's
    // first answers have come, it asks Qt.
    bool AnswerKnown();

private:
    StatusNotifierWatch* Notifiers();

    std::function<bool()> mXembedTrayOwned;
    std::unique_ptr<StatusNotifierWatch> mNotifiers;
};

} // namespace Platform::Linux
