#pragma once

#include "platform/ServiceSlot.h"

#include <QString>

#include <functional>
#include <memory>

namespace Platform {

// The modifier bits of a shortcut as the program stores them. On this
// desktop Command is the Super key and Option is Alt.
namespace HotKeyModifier {
inline constexpr int Command = 256;
inline constexpr int Shift = 512;
inline constexpr int Option = 2048;
inline constexpr int Control = 4096;
} // namespace HotKeyModifier

// One key combination held for the program system-wide. Deleting it releases
// the combination. Main thread only.
class HotKeyGrab {
public:
    virtual ~HotKeyGrab() = default;

    // Gives the combination back; false with a technical reason when the
    // desktop refused. Afterwards the grab reports nothing.
    virtual bool Release(QString& error) = 0;

    // Called on the main thread each time the combination is let go.
    void SetReleasedHandler(std::function<void()> released) { mReleased = std::move(released); }

protected:
    void NotifyReleased()
    {
        if (mReleased) {
            mReleased();
        }
    }

private:
    std::function<void()> mReleased;
};

// System-wide shortcuts. Key codes follow the program's stored numbering
// (the positions of a US keyboard, 0 for A); modifiers are HotKeyModifier
// bits. Main thread only.
class GlobalHotKeys {
public:
    virtual ~GlobalHotKeys() = default;

    // False where the session offers no system-wide shortcuts at all.
    virtual bool IsAvailable() = 0;

    // Holds the combination; null when it cannot be had. taken tells that
    // another program holds it; reason says why in technical words.
    virtual std::unique_ptr<HotKeyGrab> Grab(int keyCode, int modifiers, bool& taken, QString& reason) = 0;

    // The modifier keys held down right now as HotKeyModifier bits; false
    // with a technical reason when they cannot be read.
    virtual bool HeldModifiers(int& modifiers, QString& error) = 0;
};

inline GlobalHotKeys& HotKeys()
{
    return ServiceSlot<GlobalHotKeys>::Get();
}

} // namespace Platform
