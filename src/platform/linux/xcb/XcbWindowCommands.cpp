/*
 * Turns requests about other programs' windows into X11 traffic on one connection held in mX.
 * Queries start from the root's client list: WindowsOf keeps the windows whose owner and type
 * match, and DesktopOwner stops at the first desktop window. Commands only queue a message or
 * request and get no answer, so a caller finishes a batch with Flush to be sure it leaves the
 * output buffer.
 */
#include "platform/linux/xcb/XcbWindowCommands.h"

#include "platform/linux/xcb/XcbClientWatcher.h"
#include "platform/linux/xcb/XcbEwmhConnection.h"
#include "platform/linux/xcb/XcbWindowOwner.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdlib>
#include <cstring>

namespace Platform::Linux {

// ChangeState stays XCB_ATOM_NONE when the atom can't be interned, and Iconify then does nothing
// while the other commands still work.
struct XcbWindowCommands::Connection : XcbEwmhConnection {
    xcb_atom_t ChangeState = XCB_ATOM_NONE;
};

std::unique_ptr<XcbWindowCommands> XcbWindowCommands::Connect()
{
    auto connection = std::make_unique<Connection>();
    if (!connection->Open()) {
        return nullptr;
    }
    xcb_connection_t* link = connection->Link;
    static const char kChangeState[] = "WM_CHANGE_STATE";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(link, xcb_intern_atom(link, 0, std::strlen(kChangeState), kChangeState), nullptr);
    if (atom) {
        connection->ChangeState = atom->atom;
        std::free(atom);
    }
    return std::unique_ptr<XcbWindowCommands>(new XcbWindowCommands(std::move(connection)));
}

XcbWindowCommands::XcbWindowCommands(std::unique_ptr<Connection> connection)
    : mX(std::move(connection))
{
}

// Defaulted here because Connection is incomplete in the header, and unique_ptr needs the full
// type to delete it.
XcbWindowCommands::~XcbWindowCommands() = default;

QList<quint32> XcbWindowCommands::ClientList()
{
    QList<quint32> windows;
    // The last argument counts 32-bit units, one per window, so a longer list is cut at
    // kMaxClients. A missing property has format 0 and gives an empty list.
    xcb_get_property_reply_t* list = xcb_get_property_reply(mX->Link,
                                                            xcb_get_property(mX->Link, 0, mX->Root,
                                                                             mX->Ewmh._NET_CLIENT_LIST, XCB_ATOM_WINDOW,
                                                                             0, XcbClientWatcher::kMaxClients),
                                                            nullptr);
    if (list) {
        if (list->format == 32) {
            const auto* values = static_cast<const quint32*>(xcb_get_property_value(list));
            // The length is in bytes: 12 bytes hold 3 window ids.
            const int count = xcb_get_property_value_length(list) / 4;
            for (int i = 0; i < count; ++i) {
                windows.append(values[i]);
            }
        }
        std::free(list);
    }
    return windows;
}

qint64 XcbWindowCommands::PidOf(quint32 window)
{
    return XcbWindowOwner::Collect(mX->Link, XcbWindowOwner::Request(mX->Link, mX->Ewmh._NET_WM_PID, window));
}

// True when any of the window's types is in wanted. whenUntyped decides for a window with no
// readable type or an empty list, so each caller chooses what such a window counts as.
bool XcbWindowCommands::HasType(quint32 window, const QList<quint32>& wanted, bool whenUntyped)
{
    xcb_ewmh_get_atoms_reply_t types{};
    if (!xcb_ewmh_get_wm_window_type_reply(&mX->Ewmh, xcb_ewmh_get_wm_window_type(&mX->Ewmh, window), &types,
                                           nullptr)) {
        return whenUntyped;
    }
    bool found = types.atoms_len == 0 ? whenUntyped : false;
    for (uint32_t i = 0; i < types.atoms_len && !found; ++i) {
        found = wanted.contains(types.atoms[i]);
    }
    xcb_ewmh_get_atoms_reply_wipe(&types);
    return found;
}

QList<quint32> XcbWindowCommands::WindowsOf(qint64 pid)
{
    QList<quint32> result;
    // Collect returns 0 for a window without a known local process, so asking for pid 0 would
    // otherwise match all of those.
    if (pid <= 1) {
        return result;
    }
    const QList<quint32> windows = ClientList();
    QList<XcbWindowOwner::Cookies> owners;
    owners.reserve(windows.size());
    // All owner requests go out before the first reply is awaited, which costs about one round
    // trip instead of one per window. owners keeps the order of windows, so index i pairs them
    // below.
    for (const quint32 window : windows) {
        owners.append(XcbWindowOwner::Request(mX->Link, mX->Ewmh._NET_WM_PID, window));
    }
    const QList<quint32> ordinary{mX->Ewmh._NET_WM_WINDOW_TYPE_NORMAL, mX->Ewmh._NET_WM_WINDOW_TYPE_DIALOG};
    for (qsizetype i = 0; i < windows.size(); ++i) {
        // The type query waits for its own reply, so it comes second and runs only for windows of
        // the right process. Untyped windows count as ordinary.
        if (XcbWindowOwner::Collect(mX->Link, owners.at(i)) == pid && HasType(windows.at(i), ordinary, true)) {
            result.append(windows.at(i));
        }
    }
    return result;
}

qint64 XcbWindowCommands::DesktopOwner()
{
    const QList<quint32> desktop{mX->Ewmh._NET_WM_WINDOW_TYPE_DESKTOP};
    for (quint32 window : ClientList()) {
        // Here an untyped window must not count, or the first plain window would pass for the
        // desktop.
        if (HasType(window, desktop, false)) {
            return PidOf(window);
        }
    }
    return 0;
}

void XcbWindowCommands::Activate(quint32 window)
{
    xcb_ewmh_request_change_active_window(&mX->Ewmh, 0, window, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME,
                                          XCB_NONE);
}

void XcbWindowCommands::Iconify(quint32 window)
{
    if (mX->ChangeState == XCB_ATOM_NONE) {
        return;
    }
    // Zeroing clears the unused data words; the whole 32-byte event is sent.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = mX->ChangeState;
    event.data.data32[0] = 3; // IconicState
    // ICCCM has this message sent to the root with both substructure masks, which is how the
    // window manager receives it.
    xcb_send_event(mX->Link, 0, mX->Root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

void XcbWindowCommands::Map(quint32 window)
{
    xcb_map_window(mX->Link, window);
}

void XcbWindowCommands::Close(quint32 window)
{
    xcb_ewmh_request_close_window(&mX->Ewmh, 0, window, XCB_CURRENT_TIME, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
}

void XcbWindowCommands::Flush()
{
    xcb_flush(mX->Link);
}

} // namespace Platform::Linux
