#include "platform/linux/xcb/XcbApplicationResponsiveness.h"

#include "platform/linux/xcb/XcbWindowOwner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>

#include <cstdlib>
#include <cstring>
#include <limits>

#include <xcb/xcb.h>

namespace Platform::Linux {

namespace {

quint32 InternAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)),
                                                            name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const quint32 atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

// The 32-bit values of a window property; empty when it has none.
QList<quint32> CardinalList(xcb_connection_t* connection, xcb_get_property_cookie_t cookie)
{
    QList<quint32> values;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        values.reserve(count);
        for (int i = 0; i < count; ++i) {
            values.append(data[i]);
        }
    }
    std::free(reply);
    return values;
}

} // namespace

XcbApplicationResponsiveness::XcbApplicationResponsiveness(QByteArray displayName, double answerSeconds)
    : mDisplayName(std::move(displayName))
    , mAnswerSeconds(answerSeconds)
{
}

XcbApplicationResponsiveness::~XcbApplicationResponsiveness()
{
    mNotifier.reset();
    if (mConnection) {
        xcb_disconnect(mConnection);
    }
}

double XcbApplicationResponsiveness::Now() const
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

bool XcbApplicationResponsiveness::Connect()
{
    if (mTried) {
        return mConnection != nullptr;
    }
    mTried = true;
    const char* name = mDisplayName.isEmpty() ? nullptr : mDisplayName.constData();
    if (!name && !std::getenv("DISPLAY")) {
        return false;
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(name, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i) {
        xcb_screen_next(&screens);
    }
    if (!screens.rem) {
        xcb_disconnect(connection);
        return false;
    }
    mConnection = connection;
    mRoot = screens.data->root;
    mAtomClientList = InternAtom(connection, "_NET_CLIENT_LIST");
    mAtomPid = InternAtom(connection, "_NET_WM_PID");
    mAtomProtocols = InternAtom(connection, "WM_PROTOCOLS");
    mAtomPing = InternAtom(connection, "_NET_WM_PING");
    mNotifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    QObject::connect(mNotifier.get(), &QSocketNotifier::activated, mNotifier.get(), [this] { Drain(); });
    // The notifier belongs to the event loop: it stops with the loop, so
    // nothing is left to unregister once the application object is gone.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QSocketNotifier* notifier = mNotifier.get();
        QObject::connect(application, &QCoreApplication::aboutToQuit, notifier,
                         [notifier] { notifier->setEnabled(false); });
    }
    return true;
}

// Answers come back to the root window, sent to the clients that watch its
// children or, as some toolkits send them, the root itself; the watch is
// held only while a ping waits, so a quiet desktop sends this connection
// nothing.
void XcbApplicationResponsiveness::WatchRoot(bool watch)
{
    if (watch == mWatching || !mConnection) {
        return;
    }
    mWatching = watch;
    const uint32_t mask = watch ? XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY
                                : XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(mConnection, mRoot, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(mConnection);
}

void XcbApplicationResponsiveness::Drain()
{
    if (!mConnection) {
        return;
    }
    while (xcb_generic_event_t* event = xcb_poll_for_event(mConnection)) {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (message->format == 32 && message->type == mAtomProtocols && message->data.data32[0] == mAtomPing) {
                const quint32 stamp = message->data.data32[1];
                for (Ping& ping : mPings) {
                    if (ping.SentAt > 0 && !ping.Answered && ping.Stamp == stamp) {
                        ping.Answered = true;
                    }
                }
            }
        }
        std::free(event);
    }
    bool waiting = false;
    for (const Ping& ping : std::as_const(mPings)) {
        waiting = waiting || (ping.SentAt > 0 && !ping.Answered);
    }
    WatchRoot(waiting);
}

QList<quint32> XcbApplicationResponsiveness::PingableWindows(qint32 pid)
{
    // A pass asks about each of its applications in turn, within moments:
    // the windows of all of them are read once for it, in two round trips
    // to the server, not three for each application.
    const double now = Now();
    if (mPingableAt < 0 || now < mPingableAt || now - mPingableAt >= kWindowsFreshSeconds) {
        mPingable = ReadPingableWindows();
        mPingableAt = now;
    }
    return mPingable.value(pid);
}

QHash<qint32, QList<quint32>> XcbApplicationResponsiveness::ReadPingableWindows()
{
    QList<quint32> windows = CardinalList(mConnection, xcb_get_property(mConnection, 0, mRoot, mAtomClientList,
                                                                        XCB_ATOM_WINDOW, 0, 4096));
    if (windows.isEmpty()) {
        // No window manager keeps a list: the top-level windows are the
        // root's own children.
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(mConnection, xcb_query_tree(mConnection, mRoot), nullptr);
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
                windows.append(children[i]);
            }
            std::free(tree);
        }
    }
    QList<XcbWindowOwner::Cookies> pidCookies;
    QList<xcb_get_property_cookie_t> protocolCookies;
    pidCookies.reserve(windows.size());
    protocolCookies.reserve(windows.size());
    for (quint32 window : std::as_const(windows)) {
        pidCookies.append(XcbWindowOwner::Request(mConnection, mAtomPid, window));
        protocolCookies.append(xcb_get_property(mConnection, 0, window, mAtomProtocols, XCB_ATOM_ATOM, 0, 64));
    }
    QHash<qint32, QList<quint32>> pingable;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const qint64 owner = XcbWindowOwner::Collect(mConnection, pidCookies.at(i));
        const bool answers = CardinalList(mConnection, protocolCookies.at(i)).contains(mAtomPing);
        if (owner > 0 && owner <= std::numeric_limits<qint32>::max() && answers) {
            pingable[static_cast<qint32>(owner)].append(windows.at(i));
        }
    }
    return pingable;
}

void XcbApplicationResponsiveness::SendPing(qint32 pid, const QList<quint32>& windows)
{
    Ping& ping = mPings[pid];
    ping.SentAt = Now();
    ping.Stamp = mNextStamp++;
    ping.Answered = false;
    WatchRoot(true);
    for (quint32 window : windows) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = mAtomProtocols;
        message.data.data32[0] = mAtomPing;
        message.data.data32[1] = ping.Stamp;
        message.data.data32[2] = window;
        xcb_send_event(mConnection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    }
    xcb_flush(mConnection);
}

std::optional<bool> XcbApplicationResponsiveness::IsNotResponding(qint32 pid)
{
    if (!Connect()) {
        return false;
    }
    // Processes nobody asks about any more are forgotten.
    const double now = Now();
    for (auto it = mPings.begin(); it != mPings.end();) {
        it = (it.key() != pid && now - it->AskedAt > 30.0) ? mPings.erase(it) : std::next(it);
    }
    Drain();
    const QList<quint32> windows = PingableWindows(pid);
    if (windows.isEmpty()) {
        mPings.remove(pid);
        Drain();
        return std::nullopt;
    }
    Ping& ping = mPings[pid];
    ping.AskedAt = now;
    if (ping.SentAt > 0 && !ping.Answered) {
        if (now - ping.SentAt >= mAnswerSeconds) {
            ping.LastAnswer = true;
        }
        return ping.LastAnswer;
    }
    if (ping.Answered) {
        ping.LastAnswer = false;
    }
    const std::optional<bool> answer = ping.LastAnswer;
    SendPing(pid, windows);
    return answer;
}

} // namespace Platform::Linux
