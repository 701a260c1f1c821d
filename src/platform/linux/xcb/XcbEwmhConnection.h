#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace Platform::Linux {

// The program's own X connection (Qt's), with the window manager's atoms and
// the first screen's root window.
struct XcbEwmhConnection {
    xcb_connection_t* Link = nullptr;
    xcb_ewmh_connection_t Ewmh{};
    xcb_window_t Root = 0;

    XcbEwmhConnection() = default;
    XcbEwmhConnection(const XcbEwmhConnection&) = delete;
    XcbEwmhConnection& operator=(const XcbEwmhConnection&) = delete;
    ~XcbEwmhConnection() { xcb_ewmh_connection_wipe(&Ewmh); }

    // False without an X connection, its atoms or a screen.
    bool Open();
};

} // namespace Platform::Linux
