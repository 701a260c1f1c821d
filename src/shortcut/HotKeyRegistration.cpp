/*
 * Grabs a key combination from the desktop on construction and forwards its release to
 * MenuShortcutController.
 */
#include "shortcut/HotKeyRegistration.h"

#include "foundation/RuntimeException.h"
#include "platform/GlobalHotKeys.h"
#include "shortcut/MenuShortcutController.h"

namespace {

// Counts up before use, so the first handle is 1 and 0 stays free to mean none.
qint64 gLastHandle = 0;

} // namespace

HotKeyRegistration::HotKeyRegistration(qint64 keyCode, qint64 modifiers, bool exclusive)
{
    Q_UNUSED(exclusive);
    Platform::GlobalHotKeys& keys = Platform::HotKeys();
    if (!keys.IsAvailable()) {
        mUnavailable = true;
        mFailureReason = QStringLiteral("this session offers no system-wide shortcuts");
        return;
    }
    bool taken = false;
    mGrab = keys.Grab(int(keyCode), int(modifiers), taken, mFailureReason);
    if (mGrab) {
        mHandle = ++gLastHandle;
        mGrab->SetReleasedHandler([this] { Event_KeyUp(); });
    }
}

HotKeyRegistration::~HotKeyRegistration() = default;

void HotKeyRegistration::Close()
{
    if (!mGrab) {
        return;
    }
    QString error;
    // A refused release throws before anything is cleared, so the grab and handle stay and Close
    // can be called again. After success a further call does nothing.
    if (!mGrab->Release(error)) {
        throw RuntimeException(error);
    }
    mGrab->SetReleasedHandler(nullptr);
    mGrab.reset();
    mHandle = 0;
}

void HotKeyRegistration::Event_KeyUp()
{
    MenuShortcutController::KeyReleased(this);
}
