#pragma once

#include <QString>

#include <memory>

namespace Platform {
class KeyMonitor;
}

// The program's own watch over key presses while a shortcut is recorded.
// Installed, every key press of the program passes through
// MenuShortcutController::RecordedEvent, which may keep it from its window.
// Deleting the object ends the watch.
class ShortcutKeyMonitor {
public:
    // The event mask of key presses.
    static constexpr int kKeyDownMask = 1024;

    ShortcutKeyMonitor();
    ~ShortcutKeyMonitor();

    // Starts watching key presses; false when the watch cannot be set up,
    // with the reason in error.
    bool addLocalMonitorForEventsMatchingMask(int mask, QString& error);

private:
    std::unique_ptr<Platform::KeyMonitor> mMonitor;
};
