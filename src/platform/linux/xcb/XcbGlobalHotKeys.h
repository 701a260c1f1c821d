#pragma once

#include "platform/GlobalHotKeys.h"

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>

#include <cstdint>

struct xcb_connection_t;
struct _XCBKeySymbols;

namespace Platform::Linux {

// System-wide shortcuts on X11: a passive grab of the key on the root
// window, once for each state of Caps Lock and Num Lock, since X matches
// those as modifiers too. A grab that another client holds is refused with
// BadAccess. The release of the key arrives as an event of the connection,
// which Qt hands to native event filters. Other sessions (Wayland) have no
// system-wide grab.
class XcbGlobalHotKeys final : public GlobalHotKeys, public QAbstractNativeEventFilter {
public:
    // On Qt's own connection, when the program runs on X11.
    XcbGlobalHotKeys();
    // On the caller's connection; the caller hands its events to
    // nativeEventFilter. The connection must outlive this object.
    explicit XcbGlobalHotKeys(xcb_connection_t* connection);
    ~XcbGlobalHotKeys() override;

    bool IsAvailable() override;
    std::unique_ptr<HotKeyGrab> Grab(int keyCode, int modifiers, bool& taken, QString& reason) override;
    bool HeldModifiers(int& modifiers, QString& error) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    class XcbGrab;

private:
    struct ModifierMasks {
        std::uint16_t Alt = 0;
        std::uint16_t Super = 0;
        std::uint16_t NumLock = 0;
    };

    bool Connect();
    // Gives every grab back and lets the connection go for good.
    void Disconnect();
    ModifierMasks ReadModifierMasks();
    std::uint16_t XModifiers(int modifiers, const ModifierMasks& masks) const;
    void Forget(XcbGrab* grab);

    xcb_connection_t* mConnection = nullptr;
    _XCBKeySymbols* mSymbols = nullptr;
    std::uint32_t mRoot = 0;
    bool mUseQtConnection = false; // looked up on first use
    bool mFilterInstalled = false;
    QList<XcbGrab*> mGrabs;
    QObject mQuitWatch; // ends the quit connection with this object
};

} // namespace Platform::Linux
