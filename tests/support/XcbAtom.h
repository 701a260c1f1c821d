#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace TestSupport {

// The atom of that name on the test's own X connection (XCB_ATOM_NONE when
// the server does not answer).
inline xcb_atom_t InternAtom(xcb_connection_t* link, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(link, xcb_intern_atom(link, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace TestSupport
