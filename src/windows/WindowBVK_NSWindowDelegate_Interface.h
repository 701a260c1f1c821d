#pragma once

// How the full-screen watcher of a window reports to it.
class WindowBVK_NSWindowDelegate_Interface {
public:
    virtual ~WindowBVK_NSWindowDelegate_Interface() = default;
    virtual void Interface_FullScreenExited() = 0;
    virtual void Interface_FullScreenEntered() = 0;
};
