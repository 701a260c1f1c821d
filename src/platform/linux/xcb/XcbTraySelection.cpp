#include "platform/linux/xcb/XcbTraySelection.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

namespace Platform::Linux {

namespace {

xcb_atom_t TrayAtom(xcb_connection_t* link, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(link, xcb_intern_atom(link, 0, quint16(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

// Adds to what this connection already selects on the window: Qt's masks
// stay. False when the window has gone.
bool SelectStructure(xcb_connection_t* link, xcb_window_t window)
{
    // A window that has gone answers with an error, taken here: left to the
    // event queue, Qt would print it as a fault.
    xcb_generic_error_t* gone = nullptr;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(link, xcb_get_window_attributes(link, window), &gone);
    std::free(gone);
    if (!attributes) {
        return false;
    }
    const quint32 mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    std::free(attributes);
    xcb_generic_error_t* error =
        xcb_request_check(link, xcb_change_window_attributes_checked(link, window, XCB_CW_EVENT_MASK, &mask));
    std::free(error);
    return !error;
}

} // namespace

std::unique_ptr<XcbTraySelection> XcbTraySelection::Connect()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* link = x11 ? x11->connection() : nullptr;
    if (!link || xcb_connection_has_error(link)) {
        return nullptr;
    }
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(link));
    if (!screens.rem) {
        return nullptr;
    }
    std::unique_ptr<XcbTraySelection> selection(new XcbTraySelection());
    selection->mLink = link;
    selection->mRoot = screens.data->root;
    selection->mSelection = TrayAtom(link, "_NET_SYSTEM_TRAY_S0");
    selection->mManager = TrayAtom(link, "MANAGER");
    if (!selection->mSelection || !selection->mManager || !SelectStructure(link, selection->mRoot)) {
        return nullptr;
    }
    QCoreApplication::instance()->installNativeEventFilter(selection.get());
    selection->ReadOwner();
    return selection;
}

XcbTraySelection::~XcbTraySelection()
{
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

// The owner's end is watched before the owner is believed: one that went in
// between is seen as gone and the selection is read again.
void XcbTraySelection::ReadOwner()
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        xcb_get_selection_owner_reply_t* reply =
            xcb_get_selection_owner_reply(mLink, xcb_get_selection_owner(mLink, mSelection), nullptr);
        mOwner = reply ? reply->owner : 0;
        std::free(reply);
        if (mOwner == 0 || SelectStructure(mLink, mOwner)) {
            return;
        }
    }
    mOwner = 0;
}

bool XcbTraySelection::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(result);
    if (eventType != "xcb_generic_event_t" || !message) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const quint8 type = event->response_type & ~0x80;
    if (type == XCB_CLIENT_MESSAGE) {
        const auto* announcement = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (announcement->window == mRoot && announcement->type == mManager && announcement->format == 32
            && announcement->data.data32[1] == mSelection) {
            ReadOwner();
        }
    } else if (type == XCB_DESTROY_NOTIFY) {
        const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (mOwner != 0 && destroyed->window == mOwner) {
            ReadOwner();
        }
    }
    return false; // Qt handles the event as well
}

} // namespace Platform::Linux
