#include "platform/linux/xcb/XcbClientWatcher.h"

#include "platform/linux/xcb/XcbEwmhConnection.h"

#include <QCoreApplication>
#include <QHash>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdlib>

namespace Platform::Linux {

struct XcbClientWatcher::Connection : XcbEwmhConnection {};

namespace {

QString TakeText(const char* data, int length)
{
    return QString::fromLocal8Bit(data, qMax(0, length));
}

} // namespace

std::unique_ptr<XcbClientWatcher> XcbClientWatcher::Connect(std::function<void()> changed)
{
    auto connection = std::make_unique<Connection>();
    if (!connection->Open()) {
        return nullptr;
    }
    std::unique_ptr<XcbClientWatcher> watcher(new XcbClientWatcher(std::move(connection), std::move(changed)));
    watcher->WatchProperties(watcher->mX->Root);
    watcher->ReadClientList();
    watcher->ReadActiveWindow();
    QCoreApplication::instance()->installNativeEventFilter(watcher.get());
    return watcher;
}

XcbClientWatcher::XcbClientWatcher(std::unique_ptr<Connection> connection, std::function<void()> changed)
    : mX(std::move(connection))
    , mChanged(std::move(changed))
{
}

XcbClientWatcher::~XcbClientWatcher()
{
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

void XcbClientWatcher::WatchProperties(quint32 window)
{
    // Add to what this connection already selects: Qt's own windows and the
    // root window carry Qt's masks, which must stay.
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(mX->Link, xcb_get_window_attributes(mX->Link, window), nullptr);
    if (!attributes) {
        return;
    }
    const quint32 mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
    std::free(attributes);
    xcb_change_window_attributes(mX->Link, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(mX->Link);
}

void XcbClientWatcher::ReadClientList()
{
    xcb_ewmh_get_windows_reply_t list{};
    QList<quint32> windows;
    if (xcb_ewmh_get_client_list_reply(&mX->Ewmh, xcb_ewmh_get_client_list(&mX->Ewmh, 0), &list, nullptr)) {
        for (uint32_t i = 0; i < list.windows_len; ++i) {
            windows.append(list.windows[i]);
        }
        xcb_ewmh_get_windows_reply_wipe(&list);
    }
    QHash<quint32, ClientWindow> known;
    for (const ClientWindow& client : mClients) {
        known.insert(client.Window, client);
    }
    QList<ClientWindow> clients;
    for (quint32 window : windows) {
        const auto found = known.constFind(window);
        if (found != known.constEnd()) {
            clients.append(*found);
            continue;
        }
        ClientWindow client;
        client.Window = window;
        WatchProperties(window);
        ReadWindow(client);
        clients.append(client);
    }
    mClients = clients;
}

void XcbClientWatcher::ReadActiveWindow()
{
    xcb_window_t active = 0;
    if (!xcb_ewmh_get_active_window_reply(&mX->Ewmh, xcb_ewmh_get_active_window(&mX->Ewmh, 0), &active, nullptr)) {
        active = 0;
    }
    mActive = active;
}

void XcbClientWatcher::ReadWindow(ClientWindow& client)
{
    uint32_t pid = 0;
    client.Pid = xcb_ewmh_get_wm_pid_reply(&mX->Ewmh, xcb_ewmh_get_wm_pid(&mX->Ewmh, client.Window), &pid, nullptr)
                     ? qint64(pid)
                     : 0;
    xcb_get_property_reply_t* wmClass = xcb_get_property_reply(
        mX->Link, xcb_get_property(mX->Link, 0, client.Window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr);
    client.Instance.clear();
    client.Class.clear();
    if (wmClass) {
        const char* value = static_cast<const char*>(xcb_get_property_value(wmClass));
        const int length = xcb_get_property_value_length(wmClass);
        const int split = int(qstrnlen(value, uint(length)));
        client.Instance = TakeText(value, split);
        if (split + 1 < length) {
            client.Class = TakeText(value + split + 1, int(qstrnlen(value + split + 1, uint(length - split - 1))));
        }
        std::free(wmClass);
    }
    xcb_ewmh_get_atoms_reply_t types{};
    client.Normal = true;
    if (xcb_ewmh_get_wm_window_type_reply(&mX->Ewmh, xcb_ewmh_get_wm_window_type(&mX->Ewmh, client.Window), &types,
                                          nullptr)) {
        if (types.atoms_len > 0) {
            client.Normal = false;
            for (uint32_t i = 0; i < types.atoms_len; ++i) {
                if (types.atoms[i] == mX->Ewmh._NET_WM_WINDOW_TYPE_NORMAL
                    || types.atoms[i] == mX->Ewmh._NET_WM_WINDOW_TYPE_DIALOG) {
                    client.Normal = true;
                }
            }
        }
        xcb_ewmh_get_atoms_reply_wipe(&types);
    }
    ReadState(client);
}

void XcbClientWatcher::ReadState(ClientWindow& client)
{
    client.Hidden = false;
    client.SkipTaskbar = false;
    xcb_ewmh_get_atoms_reply_t states{};
    if (xcb_ewmh_get_wm_state_reply(&mX->Ewmh, xcb_ewmh_get_wm_state(&mX->Ewmh, client.Window), &states, nullptr)) {
        for (uint32_t i = 0; i < states.atoms_len; ++i) {
            client.Hidden = client.Hidden || states.atoms[i] == mX->Ewmh._NET_WM_STATE_HIDDEN;
            client.SkipTaskbar = client.SkipTaskbar || states.atoms[i] == mX->Ewmh._NET_WM_STATE_SKIP_TASKBAR;
        }
        xcb_ewmh_get_atoms_reply_wipe(&states);
    }
}

bool XcbClientWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(result);
    if (eventType != "xcb_generic_event_t" || !message) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    bool changed = false;
    if (notify->window == mX->Root) {
        if (notify->atom == mX->Ewmh._NET_CLIENT_LIST) {
            ReadClientList();
            changed = true;
        } else if (notify->atom == mX->Ewmh._NET_ACTIVE_WINDOW) {
            ReadActiveWindow();
            changed = true;
        }
    } else {
        for (ClientWindow& client : mClients) {
            if (client.Window != notify->window) {
                continue;
            }
            if (notify->atom == mX->Ewmh._NET_WM_STATE) {
                ReadState(client);
                changed = true;
            } else if (notify->atom == XCB_ATOM_WM_CLASS || notify->atom == mX->Ewmh._NET_WM_PID
                       || notify->atom == mX->Ewmh._NET_WM_WINDOW_TYPE) {
                ReadWindow(client);
                changed = true;
            }
            break;
        }
    }
    if (changed && mChanged) {
        mChanged();
    }
    return false; // Qt handles the event as well
}

} // namespace Platform::Linux
