/*
 * Borrows Qt's X connection, then loads the atoms and takes the first root window, stopping at the
 * first step that fails.
 */
#include "platform/linux/xcb/XcbEwmhConnection.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace Platform::Linux {

bool XcbEwmhConnection::Open()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Link = x11 ? x11->connection() : nullptr;
    if (!Link || xcb_connection_has_error(Link)) {
        return false;
    }
    xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(Link, &Ewmh);
    // The replies call frees the cookies itself, so neither path has to.
    if (!cookies || !xcb_ewmh_init_atoms_replies(&Ewmh, cookies, nullptr)) {
        return false;
    }
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(Link));
    // With no screens left to iterate, data must not be read.
    if (!screens.rem) {
        return false;
    }
    Root = screens.data->root;
    return true;
}

} // namespace Platform::Linux
