#pragma once

// How the full-screen watcher of a window reports to it.
class FullScreenWatcherInterface {
public:
    virtual ~FullScreenWatcherInterface() = default;
    virtual void Interface_FullScreenExited() = 0;
    virtual void Interface_FullScreenEntered() = 0;
};
