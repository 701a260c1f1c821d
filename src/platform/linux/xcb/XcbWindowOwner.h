#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

namespace Platform::Linux {

// The local process that made a window. _NET_WM_PID names a process on the
// machine that WM_CLIENT_MACHINE names, so it is believed only when that
// machine is this host: a program shown here from another host (ssh -X), or
// a window that only claims a pid, names no local process.
class XcbWindowOwner {
public:
    struct Cookies {
        xcb_get_property_cookie_t Pid{};
        xcb_get_property_cookie_t Machine{};
    };

    // Sends both requests without waiting, so many windows can be asked at once.
    static Cookies Request(xcb_connection_t* link, xcb_atom_t pidAtom, xcb_window_t window);
    // The pid; 0 when the window names none, or none of this host.
    static qint64 Collect(xcb_connection_t* link, const Cookies& cookies);

    static bool IsThisHost(const QByteArray& machine);
};

} // namespace Platform::Linux
