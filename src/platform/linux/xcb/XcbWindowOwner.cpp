/*
 * Finds the local process behind a window in two steps: Request sends the pid and host name
 * queries, and Collect waits for both replies and returns the pid only if the name is this host's.
 * Each Cookies value belongs to one window and is good for one Collect, on the same connection.
 */
#include "platform/linux/xcb/XcbWindowOwner.h"

#include <cstdlib>

#include <limits.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

// Host names are at most 255 bytes; a longer value is not this host.
constexpr uint32_t kMachineLongs = 72;

QByteArray ThisHostName()
{
    // One byte is held back from gethostname, so the zeroed buffer stays terminated even if the
    // name fills it.
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        return QByteArray();
    }
    return QByteArray(name);
}

} // namespace

XcbWindowOwner::Cookies XcbWindowOwner::Request(xcb_connection_t* link, xcb_atom_t pidAtom, xcb_window_t window)
{
    Cookies cookies;
    cookies.Pid = xcb_get_property(link, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    // Any type is accepted because the name may be stored as STRING or another text type. 72 units
    // of 4 bytes allow 288 bytes.
    cookies.Machine = xcb_get_property(link, 0, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                       kMachineLongs);
    return cookies;
}

qint64 XcbWindowOwner::Collect(xcb_connection_t* link, const Cookies& cookies)
{
    qint64 pid = 0;
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(link, cookies.Pid, nullptr)) {
        if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
            pid = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
        }
        std::free(reply);
    }
    QByteArray machine;
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(link, cookies.Machine, nullptr)) {
        // Bytes left over mean the name was longer than the request, so machine stays empty and
        // the pid is refused.
        if (reply->format == 8 && reply->bytes_after == 0) {
            machine = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                                 xcb_get_property_value_length(reply));
        }
        std::free(reply);
    }
    return pid > 0 && IsThisHost(machine) ? pid : 0;
}

bool XcbWindowOwner::IsThisHost(const QByteArray& machine)
{
    // Read once and kept for the life of the process. If reading failed, host is empty and no
    // window matches.
    static const QByteArray host = ThisHostName();
    // Some programs end the text with its terminating zero.
    QByteArray name = machine;
    while (name.endsWith('\0')) {
        name.chop(1);
    }
    return !host.isEmpty() && name.compare(host, Qt::CaseInsensitive) == 0;
}

} // namespace Platform::Linux
