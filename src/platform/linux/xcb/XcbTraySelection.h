#pragma once

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

#include <memory>

namespace Platform::Linux {

// Whether an XEmbed tray holds the first screen's tray selection
// (_NET_SYSTEM_TRAY_S0), kept current from the tray's MANAGER announcement
// on the root window and the owner window's end; no polling, and asking
// sends nothing to the X server. Runs on the program's own X11 connection,
// through Qt.
class XcbTraySelection final : public QAbstractNativeEventFilter {
public:
    // None when the program does not run on X11.
    static std::unique_ptr<XcbTraySelection> Connect();
    ~XcbTraySelection() override;

    bool HasOwner() const { return mOwner != 0; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    XcbTraySelection() = default;
    void ReadOwner();

    xcb_connection_t* mLink = nullptr;
    xcb_window_t mRoot = 0;
    xcb_atom_t mSelection = 0;
    xcb_atom_t mManager = 0;
    xcb_window_t mOwner = 0;
};

} // namespace Platform::Linux
