#pragma once

#include <QString>

#include <memory>

namespace Platform {
class SessionWatch;
}

// Ends a recording when the machine goes to sleep or the user's session is
// locked or switched away. Deleting the object ends the watch.
class ShortcutSleepWatcher {
public:
    ShortcutSleepWatcher();
    ~ShortcutSleepWatcher();

    // Starts watching; false when the system has no such notices (error
    // empty) or the watch failed (error says why).
    bool Observe(QString& error);

private:
    void Event_GotNotification();

    std::unique_ptr<Platform::SessionWatch> mWatch;
};
