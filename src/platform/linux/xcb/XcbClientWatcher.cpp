#include "platform/linux/xcb/XcbClientWatcher.h"

#include "platform/linux/xcb/XcbEwmhConnection.h"
#include "platform/linux/xcb/XcbWindowOwner.h"

#include <QCoreApplication>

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

struct WindowCookies {
    XcbWindowOwner::Cookies Owner;
    xcb_get_property_cookie_t Class{};
    xcb_get_property_cookie_t Type{};
    xcb_get_property_cookie_t State{};
};

} // namespace

std::unique_ptr<XcbClientWatcher> XcbClientWatcher::Connect(std::function<void()> changed)
{
    auto connection = std::make_unique<Connection>();
    if (!connection->Open()) {
        return nullptr;
    }
    std::unique_ptr<XcbClientWatcher> watcher(new XcbClientWatcher(std::move(connection), std::move(changed)));
    watcher->WatchProperties({watcher->mX->Root});
    watcher->ReadClientList();
    watcher->ReadActiveWindow();
    QCoreApplication::instance()->installNativeEventFilter(watcher.get());
    return watcher;
}

XcbClientWatcher::XcbClientWatcher(std::unique_ptr<Connection> connection, std::function<void()> changed)
    : mX(std::move(connection))
    , mChanged(std::move(changed))
{
    mBatch.setSingleShot(true);
    QObject::connect(&mBatch, &QTimer::timeout, [this] { Flush(); });
    mSinceFlush.start();
}

XcbClientWatcher::~XcbClientWatcher()
{
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

void XcbClientWatcher::WatchProperties(const QList<quint32>& windows)
{
    // Add to what this connection already selects: Qt's own windows and the
    // root window carry Qt's masks, which must stay.
    QList<xcb_get_window_attributes_cookie_t> cookies;
    cookies.reserve(windows.size());
    for (const quint32 window : windows) {
        cookies.append(xcb_get_window_attributes(mX->Link, window));
    }
    for (qsizetype i = 0; i < windows.size(); ++i) {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(mX->Link, cookies.at(i),
                                                                                        nullptr);
        if (!attributes) {
            continue;
        }
        const quint32 mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
        std::free(attributes);
        xcb_change_window_attributes(mX->Link, windows.at(i), XCB_CW_EVENT_MASK, &mask);
    }
    xcb_flush(mX->Link);
}

void XcbClientWatcher::ReadClientList()
{
    QList<quint32> windows;
    xcb_get_property_reply_t* list = xcb_get_property_reply(
        mX->Link, xcb_get_property(mX->Link, 0, mX->Root, mX->Ewmh._NET_CLIENT_LIST, XCB_ATOM_WINDOW, 0, kMaxClients),
        nullptr);
    if (list) {
        if (list->format == 32) {
            const auto* values = static_cast<const quint32*>(xcb_get_property_value(list));
            const int count = xcb_get_property_value_length(list) / 4;
            windows.reserve(count);
            for (int i = 0; i < count; ++i) {
                windows.append(values[i]);
            }
        }
        std::free(list);
    }
    QList<ClientWindow> clients;
    clients.reserve(windows.size());
    for (const quint32 window : std::as_const(windows)) {
        ClientWindow client;
        client.Window = window;
        clients.append(client);
    }
    mClients = std::move(clients);
    mIndex.clear();
    for (qsizetype i = 0; i < mClients.size(); ++i) {
        mIndex.insert(mClients.at(i).Window, i);
    }
    // Every listed window is selected and read again, not only new ids: the
    // server hands a closed client's ids to the next client, and a list that
    // still named a window gone (the window manager updates it when it gets
    // to it) would otherwise keep the new window's id with the old window's
    // facts, or none, and no watch on it. Selected before the properties are
    // read, so no change falls between.
    WatchProperties(windows);
    QList<ClientWindow*> all;
    all.reserve(mClients.size());
    for (ClientWindow& client : mClients) {
        all.append(&client);
    }
    ReadWindows(all);
    ++mListGeneration;
}

void XcbClientWatcher::ReadActiveWindow()
{
    xcb_window_t active = 0;
    if (!xcb_ewmh_get_active_window_reply(&mX->Ewmh, xcb_ewmh_get_active_window(&mX->Ewmh, 0), &active, nullptr)) {
        active = 0;
    }
    mActive = active;
}

void XcbClientWatcher::ReadWindows(const QList<ClientWindow*>& clients)
{
    // Every request goes out first: one wait for all the answers.
    QList<WindowCookies> cookies;
    cookies.reserve(clients.size());
    for (const ClientWindow* client : clients) {
        WindowCookies asked;
        asked.Owner = XcbWindowOwner::Request(mX->Link, mX->Ewmh._NET_WM_PID, client->Window);
        asked.Class = xcb_get_property(mX->Link, 0, client->Window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
        asked.Type = xcb_ewmh_get_wm_window_type(&mX->Ewmh, client->Window);
        asked.State = xcb_ewmh_get_wm_state(&mX->Ewmh, client->Window);
        cookies.append(asked);
    }
    for (qsizetype i = 0; i < clients.size(); ++i) {
        ClientWindow& client = *clients.at(i);
        const WindowCookies& asked = cookies.at(i);
        client.Pid = XcbWindowOwner::Collect(mX->Link, asked.Owner);
        client.Instance.clear();
        client.Class.clear();
        if (xcb_get_property_reply_t* wmClass = xcb_get_property_reply(mX->Link, asked.Class, nullptr)) {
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
        if (xcb_ewmh_get_wm_window_type_reply(&mX->Ewmh, asked.Type, &types, nullptr)) {
            if (types.atoms_len > 0) {
                client.Normal = false;
                for (uint32_t t = 0; t < types.atoms_len; ++t) {
                    if (types.atoms[t] == mX->Ewmh._NET_WM_WINDOW_TYPE_NORMAL
                        || types.atoms[t] == mX->Ewmh._NET_WM_WINDOW_TYPE_DIALOG) {
                        client.Normal = true;
                    }
                }
            }
            xcb_ewmh_get_atoms_reply_wipe(&types);
        }
        client.Hidden = false;
        client.SkipTaskbar = false;
        xcb_ewmh_get_atoms_reply_t states{};
        if (xcb_ewmh_get_wm_state_reply(&mX->Ewmh, asked.State, &states, nullptr)) {
            for (uint32_t s = 0; s < states.atoms_len; ++s) {
                client.Hidden = client.Hidden || states.atoms[s] == mX->Ewmh._NET_WM_STATE_HIDDEN;
                client.SkipTaskbar = client.SkipTaskbar || states.atoms[s] == mX->Ewmh._NET_WM_STATE_SKIP_TASKBAR;
            }
            xcb_ewmh_get_atoms_reply_wipe(&states);
        }
    }
}

void XcbClientWatcher::Schedule()
{
    if (mBatch.isActive()) {
        return;
    }
    const qint64 since = mSinceFlush.elapsed();
    mBatch.start(since >= kBatchMs ? 0 : int(kBatchMs - since));
}

void XcbClientWatcher::Flush()
{
    mSinceFlush.restart();
    if (mListDirty) {
        mListDirty = false;
        ReadClientList();
        // That read every listed window afresh.
        mDirty.clear();
    }
    if (mActiveDirty) {
        mActiveDirty = false;
        ReadActiveWindow();
    }
    QList<ClientWindow*> changed;
    for (const quint32 window : std::as_const(mDirty)) {
        const auto found = mIndex.constFind(window);
        if (found != mIndex.constEnd()) {
            changed.append(&mClients[*found]);
        }
    }
    mDirty.clear();
    ReadWindows(changed);
    if (mChanged) {
        mChanged();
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
    if (notify->window == mX->Root) {
        if (notify->atom == mX->Ewmh._NET_CLIENT_LIST) {
            mListDirty = true;
            Schedule();
        } else if (notify->atom == mX->Ewmh._NET_ACTIVE_WINDOW) {
            mActiveDirty = true;
            Schedule();
        }
    } else if ((notify->atom == mX->Ewmh._NET_WM_STATE || notify->atom == XCB_ATOM_WM_CLASS
                || notify->atom == mX->Ewmh._NET_WM_PID || notify->atom == XCB_ATOM_WM_CLIENT_MACHINE
                || notify->atom == mX->Ewmh._NET_WM_WINDOW_TYPE)
               && mIndex.contains(notify->window)) {
        mDirty.insert(notify->window);
        Schedule();
    }
    return false; // Qt handles the event as well
}

} // namespace Platform::Linux
