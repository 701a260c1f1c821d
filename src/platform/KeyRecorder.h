#pragma once

#include "platform/ServiceSlot.h"

#include <QPointer>
#include <QString>
class QWidget;

#include <functional>
#include <memory>

namespace Platform {

// One key pressed in a window of the program.
struct KeyPress {
    // The key in the stored numbering of GlobalHotKeys; -1 when that
    // numbering has no code for it.
    int KeyCode = -1;
    // The modifier keys held with it, as HotKeyModifier bits; Caps Lock,
    // Num Lock and the keypad are left out.
    int Modifiers = 0;
    // The key sends this press because it is held down.
    bool IsRepeat = false;
    // What the key types with no modifier held. Function keys F1 to F35 give
    // the characters U+F704 to U+F726.
    QString Characters;
    // What the event itself types, modifiers but Shift ignored.
    QString CharactersIgnoringModifiers;
    // The top-level window the key was typed into; null for none.
    QPointer<QWidget> Window;
};

// A watch over key presses; deleting it ends the watch.
class KeyMonitor {
public:
    virtual ~KeyMonitor() = default;
};

// Key presses in the program's own windows, before any window sees them.
// Main thread only.
class KeyRecorder {
public:
    // Answers true to keep the key from the window.
    using Handler = std::function<bool(const KeyPress&)>;

    virtual ~KeyRecorder() = default;

    // Calls the handler for every key press of the program, modifier keys on
    // their own excepted, until the monitor is deleted; null with a technical
    // reason when no watch can be set up.
    virtual std::unique_ptr<KeyMonitor> Monitor(Handler handler, QString& error) = 0;
};

inline KeyRecorder& Keys()
{
    return ServiceSlot<KeyRecorder>::Get();
}

} // namespace Platform
