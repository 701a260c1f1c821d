/*
 * Turns a key with modifiers into passive grabs on the root window, and a press followed by the
 * release of the same key into one notification. Grab and HeldModifiers go through Connect, which
 * finds Qt's connection on first use unless the caller gave one. The caller owns the XcbGrab it
 * gets; mGrabs holds plain pointers that nativeEventFilter walks, and a grab takes itself off that
 * list when released. Disconnect releases the listed grabs first, so one that outlives this object
 * no longer points back to it.
 */
#include "platform/linux/xcb/XcbGlobalHotKeys.h"

#include "platform/linux/xcb/XKeyTable.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>

namespace Platform::Linux {

namespace {

constexpr std::uint8_t kBadAccess = 10;

// One request as the server got it, lock bits included; the ungrab must name the same pair.
struct KeyGrab {
    xcb_keycode_t KeyCode = 0;
    std::uint16_t Modifiers = 0;
};

QString Combination(int keyCode, int modifiers)
{
    return QStringLiteral("key code %1 with modifiers %2").arg(keyCode).arg(modifiers);
}

} // namespace

// The grabs of one combination: every key code the keyboard has for it, in
// every lock state.
class XcbGlobalHotKeys::XcbGrab final : public HotKeyGrab {
public:
    XcbGrab(XcbGlobalHotKeys* owner, QList<KeyGrab> grabs, std::uint16_t modifiers)
        : mOwner(owner)
        , mGrabs(std::move(grabs))
        , mModifiers(modifiers)
    {
    }

    ~XcbGrab() override
    {
        QString ignored;
        Release(ignored);
    }

    bool Release(QString& error) override
    {
        // A second release does nothing: the first clears mOwner, even if the server then refuses,
        // so the destructor may follow an explicit call.
        if (!mOwner) {
            return true;
        }
        XcbGlobalHotKeys* owner = mOwner;
        mOwner = nullptr;
        owner->Forget(this);
        // Requests all go out before the first check, so the loop below does not pay a round trip
        // for each grab.
        QList<xcb_void_cookie_t> cookies;
        for (const KeyGrab& grab : std::as_const(mGrabs)) {
            cookies.append(xcb_ungrab_key_checked(owner->mConnection, grab.KeyCode, owner->mRoot, grab.Modifiers));
        }
        bool released = true;
        // Goes on after a refusal, so that each cookie is checked and each error freed; the text
        // kept is that of the last refusal.
        for (const xcb_void_cookie_t& cookie : std::as_const(cookies)) {
            if (xcb_generic_error_t* failure = xcb_request_check(owner->mConnection, cookie)) {
                error = QStringLiteral("the X server refused to release the key (error %1)").arg(failure->error_code);
                released = false;
                std::free(failure);
            }
        }
        xcb_flush(owner->mConnection);
        return released;
    }

    // A press of the combination starts it; the release of that key, whatever
    // modifiers are still held then, completes it.
    bool Pressed(xcb_keycode_t keyCode, std::uint16_t state, std::uint16_t relevant)
    {
        for (const KeyGrab& grab : std::as_const(mGrabs)) {
            // The mask drops lock and mouse button bits. With Num Lock on 0x10, Control arrives as
            // 0x14; a relevant mask of 0x4D leaves 0x04, which matches a grab of Control alone.
            if (grab.KeyCode == keyCode && (state & relevant) == mModifiers) {
                mHeldKey = keyCode;
                return true;
            }
        }
        return false;
    }

    bool Released(xcb_keycode_t keyCode)
    {
        // Zero means no press is pending; X key codes start at 8, so it cannot be a real key.
        if (mHeldKey == 0 || mHeldKey != keyCode) {
            return false;
        }
        mHeldKey = 0;
        return true;
    }

    void Fire() { NotifyReleased(); }

private:
    XcbGlobalHotKeys* mOwner;
    QList<KeyGrab> mGrabs;
    // The wanted modifiers without lock bits, unlike the masks in mGrabs.
    std::uint16_t mModifiers;
    xcb_keycode_t mHeldKey = 0;
};

XcbGlobalHotKeys::XcbGlobalHotKeys()
    : mUseQtConnection(true)
{
}

XcbGlobalHotKeys::XcbGlobalHotKeys(xcb_connection_t* connection)
    : mConnection(connection)
{
    // A null or broken connection leaves mSymbols null, and Connect then answers false, since this
    // mode does not look for Qt's connection.
    if (mConnection && !xcb_connection_has_error(mConnection)) {
        mRoot = xcb_setup_roots_iterator(xcb_get_setup(mConnection)).data->root;
        mSymbols = xcb_key_symbols_alloc(mConnection);
    }
}

XcbGlobalHotKeys::~XcbGlobalHotKeys()
{
    Disconnect();
}

bool XcbGlobalHotKeys::Connect()
{
    // The symbol table doubles as the sign that the connection is ready for use.
    if (mSymbols) {
        return true;
    }
    // Also the way out after Disconnect, which clears this flag so that no later call connects
    // again.
    if (!mUseQtConnection) {
        return false;
    }
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || xcb_connection_has_error(x11->connection())) {
        return false;
    }
    mConnection = x11->connection();
    mRoot = xcb_setup_roots_iterator(xcb_get_setup(mConnection)).data->root;
    mSymbols = xcb_key_symbols_alloc(mConnection);
    QCoreApplication::instance()->installNativeEventFilter(this);
    mFilterInstalled = true;
    // Qt closes its connection with the application: whatever is still held
    // goes back before, and the connection is never touched after.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &mQuitWatch,
                     [this] { Disconnect(); });
    return mSymbols != nullptr;
}

void XcbGlobalHotKeys::Disconnect()
{
    // Release calls Forget, which edits mGrabs, so the loop walks a copy. It must come before the
    // connection is cleared below, because the ungrab requests still use it.
    const QList<XcbGrab*> grabs = mGrabs;
    for (XcbGrab* grab : grabs) {
        QString ignored;
        grab->Release(ignored);
    }
    // The application object may already be gone when the destructor gets here.
    if (mFilterInstalled && QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    mFilterInstalled = false;
    if (mSymbols) {
        xcb_key_symbols_free(mSymbols);
    }
    mSymbols = nullptr;
    // Only let go, not closed: the connection belongs to Qt or to the caller.
    mConnection = nullptr;
    mUseQtConnection = false;
}

bool XcbGlobalHotKeys::IsAvailable()
{
    return Connect();
}

XcbGlobalHotKeys::ModifierMasks XcbGlobalHotKeys::ReadModifierMasks()
{
    // The usual places, should the server not say otherwise.
    ModifierMasks masks{XCB_MOD_MASK_1, XCB_MOD_MASK_4, XCB_MOD_MASK_2};
    // The mapping is eight rows, one for each modifier bit, with keycodes_per_modifier slots in a
    // row. A Num Lock key found in row 4 gives 1 << 4, or 0x10.
    xcb_get_modifier_mapping_reply_t* mapping =
        xcb_get_modifier_mapping_reply(mConnection, xcb_get_modifier_mapping(mConnection), nullptr);
    if (!mapping) {
        return masks;
    }
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping);
    const int perModifier = mapping->keycodes_per_modifier;
    ModifierMasks found;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t code = codes[modifier * perModifier + i];
            // Unused slots of a row are filled with zero.
            if (code == 0) {
                continue;
            }
            // A key can carry the symbol on another level, such as Meta on a shifted Alt key, so
            // four columns are tried.
            for (int column = 0; column < 4; ++column) {
                const xcb_keysym_t symbol = xcb_key_symbols_get_keysym(mSymbols, code, column);
                const std::uint16_t bit = std::uint16_t(1u << modifier);
                if (symbol == XK_Num_Lock) {
                    found.NumLock |= bit;
                } else if (symbol == XK_Alt_L || symbol == XK_Alt_R || symbol == XK_Meta_L) {
                    // Alt and Super keep the first bit found, as a grab names one bit for each:
                    // Super in rows 6 and 7 stays 0x40. Num Lock gathers its bits instead.
                    found.Alt |= found.Alt ? 0 : bit;
                } else if (symbol == XK_Super_L || symbol == XK_Super_R) {
                    found.Super |= found.Super ? 0 : bit;
                }
            }
        }
    }
    std::free(mapping);
    masks.Alt = found.Alt ? found.Alt : masks.Alt;
    masks.Super = found.Super ? found.Super : masks.Super;
    // Takes no default, unlike the two above: zero here tells Grab that there is no Num Lock state
    // to cover.
    masks.NumLock = found.NumLock;
    return masks;
}

// Control with Option, where Alt sits on 0x08, gives 0x04 | 0x08 = 0x0C. Lock bits are left for
// Grab to add.
std::uint16_t XcbGlobalHotKeys::XModifiers(int modifiers, const ModifierMasks& masks) const
{
    std::uint16_t x = 0;
    x |= (modifiers & HotKeyModifier::Control) ? XCB_MOD_MASK_CONTROL : 0;
    x |= (modifiers & HotKeyModifier::Shift) ? XCB_MOD_MASK_SHIFT : 0;
    x |= (modifiers & HotKeyModifier::Option) ? masks.Alt : 0;
    x |= (modifiers & HotKeyModifier::Command) ? masks.Super : 0;
    return x;
}

// All or nothing: a refusal for one key code or lock state gives back the rest and returns null.
// The flag taken becomes true only when the first refusal is BadAccess.
std::unique_ptr<HotKeyGrab> XcbGlobalHotKeys::Grab(int keyCode, int modifiers, bool& taken, QString& reason)
{
    taken = false;
    if (!Connect()) {
        reason = QStringLiteral("this session has no X11 display");
        return nullptr;
    }
    QList<xcb_keycode_t> keyCodes;
    for (const std::uint32_t symbol : XKeyTable::KeySymsFor(keyCode)) {
        xcb_keycode_t* found = xcb_key_symbols_get_keycode(mSymbols, symbol);
        // The list ends with XCB_NO_SYMBOL and is null when no key has the symbol. Two symbols can
        // share a key code, which is kept once.
        for (xcb_keycode_t* code = found; code && *code != XCB_NO_SYMBOL; ++code) {
            if (!keyCodes.contains(*code)) {
                keyCodes.append(*code);
            }
        }
        std::free(found);
    }
    if (keyCodes.isEmpty()) {
        reason = QStringLiteral("the keyboard has no key for %1").arg(Combination(keyCode, modifiers));
        return nullptr;
    }

    const ModifierMasks masks = ReadModifierMasks();
    const std::uint16_t base = XModifiers(modifiers, masks);
    // With Num Lock on 0x10 the states are 0, 0x02, 0x10 and 0x12, so a base of 0x0C is grabbed as
    // 0x0C, 0x0E, 0x1C and 0x1E.
    QList<std::uint16_t> locks{0, XCB_MOD_MASK_LOCK};
    if (masks.NumLock) {
        locks += {masks.NumLock, std::uint16_t(masks.NumLock | XCB_MOD_MASK_LOCK)};
    }
    QList<KeyGrab> grabs;
    QList<xcb_void_cookie_t> cookies;
    for (const xcb_keycode_t code : std::as_const(keyCodes)) {
        for (const std::uint16_t lock : std::as_const(locks)) {
            grabs.append({code, std::uint16_t(base | lock)});
            // Owner events are off, so the key is reported on the root window, which
            // nativeEventFilter relies on. The asynchronous modes keep keyboard and pointer events
            // flowing during the grab.
            cookies.append(xcb_grab_key_checked(mConnection, 0, mRoot, base | lock, code, XCB_GRAB_MODE_ASYNC,
                                                XCB_GRAB_MODE_ASYNC));
        }
    }
    QList<KeyGrab> held;
    int refusal = 0;
    // Both lists were filled in step, so cookie i answers for grab i.
    for (qsizetype i = 0; i < cookies.size(); ++i) {
        if (xcb_generic_error_t* failure = xcb_request_check(mConnection, cookies[i])) {
            refusal = refusal ? refusal : failure->error_code;
            std::free(failure);
        } else {
            held.append(grabs[i]);
        }
    }
    if (refusal) {
        // A combination must work in each lock state or not at all. These ungrabs are unchecked,
        // so the flush is what sends them out now.
        for (const KeyGrab& grab : std::as_const(held)) {
            xcb_ungrab_key(mConnection, grab.KeyCode, mRoot, grab.Modifiers);
        }
        xcb_flush(mConnection);
        taken = refusal == kBadAccess;
        reason = taken ? QStringLiteral("another program holds %1 (BadAccess)").arg(Combination(keyCode, modifiers))
                       : QStringLiteral("the X server refused %1 (error %2)")
                             .arg(Combination(keyCode, modifiers))
                             .arg(refusal);
        return nullptr;
    }
    auto grab = std::make_unique<XcbGrab>(this, grabs, base);
    // The plain pointer stays valid because the grab's destructor releases it, and that calls
    // Forget.
    mGrabs.append(grab.get());
    return grab;
}

void XcbGlobalHotKeys::Forget(XcbGrab* grab)
{
    mGrabs.removeAll(grab);
}

bool XcbGlobalHotKeys::HeldModifiers(int& modifiers, QString& error)
{
    // Without an X connection Qt's own view of the keyboard is the answer, and the call still
    // succeeds.
    if (!Connect()) {
        modifiers = XKeyTable::ModifiersOf(QGuiApplication::queryKeyboardModifiers());
        return true;
    }
    xcb_generic_error_t* failure = nullptr;
    // The pointer query also reports the modifier state, whichever window has the focus.
    xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(mConnection, xcb_query_pointer(mConnection, mRoot),
                                                                 &failure);
    if (!pointer) {
        // Error 0 stands for a missing reply without an error from the server.
        error = QStringLiteral("the X server did not report the keyboard state (error %1)")
                    .arg(failure ? failure->error_code : 0);
        std::free(failure);
        return false;
    }
    const ModifierMasks masks = ReadModifierMasks();
    const std::uint16_t state = pointer->mask;
    std::free(pointer);
    modifiers = 0;
    modifiers |= (state & XCB_MOD_MASK_CONTROL) ? HotKeyModifier::Control : 0;
    modifiers |= (state & XCB_MOD_MASK_SHIFT) ? HotKeyModifier::Shift : 0;
    modifiers |= (state & masks.Alt) ? HotKeyModifier::Option : 0;
    modifiers |= (state & masks.Super) ? HotKeyModifier::Command : 0;
    return true;
}

bool XcbGlobalHotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(result);
    if (eventType != "xcb_generic_event_t" || !message || !mSymbols) {
        return false;
    }
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client; without it the type compares equal to the
    // plain constants.
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_MAPPING_NOTIFY) {
        // Keeps the symbol table current, so that a later Grab finds key codes by the new layout.
        // Qt gets the event too.
        xcb_refresh_keyboard_mapping(mSymbols, reinterpret_cast<xcb_mapping_notify_event_t*>(event));
        return false;
    }
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) {
        return false;
    }
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    // Keys for the program's own windows name those windows and pass on to Qt.
    if (key->event != mRoot) {
        return false;
    }
    if (type == XCB_KEY_PRESS) {
        // Read again at each press, so a changed modifier mapping counts at once.
        const ModifierMasks masks = ReadModifierMasks();
        const std::uint16_t relevant = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | masks.Alt | masks.Super;
        for (XcbGrab* grab : std::as_const(mGrabs)) {
            if (grab->Pressed(key->detail, key->state, relevant)) {
                return true;
            }
        }
        return false;
    }
    for (XcbGrab* grab : std::as_const(mGrabs)) {
        if (grab->Released(key->detail)) {
            // The handler may release this very grab.
            grab->Fire();
            // Returns without another step of the loop, as the handler may have changed mGrabs.
            return true;
        }
    }
    return false;
}

} // namespace Platform::Linux
