#pragma once

#include "platform/GlobalHotKeys.h"

#include <QList>
#include <QPair>

#include <memory>

namespace Platform::Sim {

class SimHotKeyGrab;

// System-wide shortcuts in memory. Every combination can be had unless a
// test makes it taken by another program or refuses grabs; the test lets a
// held combination go with Release.
class SimGlobalHotKeys final : public GlobalHotKeys {
public:
    SimGlobalHotKeys();

    bool IsAvailable() override { return mAvailable; }
    std::unique_ptr<HotKeyGrab> Grab(int keyCode, int modifiers, bool& taken, QString& reason) override;
    bool HeldModifiers(int& modifiers, QString& error) override;

    void SetAvailable(bool available) { mAvailable = available; }
    // Another program holds the combination from now on.
    void Take(int keyCode, int modifiers) { mTaken.append({keyCode, modifiers}); }
    // Every grab is refused with this reason (not as taken) while it is set.
    void SetRefusal(const QString& reason) { mRefusal = reason; }
    // Releasing a grab fails while this is set.
    void SetHeldModifiers(int modifiers) { mHeldModifiers = modifiers; }

    // Whether the program holds the combination now.
    bool IsHeld(int keyCode, int modifiers) const;
    // The number of combinations the program holds now.
    int HeldCount() const;
    // The user lets the held combination go; false when the program does
    // not hold it.
    bool Release(int keyCode, int modifiers);
    // Every grab made so far, released ones included.
    int GrabCount() const { return mGrabCount; }

    struct Shared;

private:
    bool mAvailable = true;
    QList<QPair<int, int>> mTaken;
    QString mRefusal;
    int mHeldModifiers = 0;
    int mGrabCount = 0;
    std::shared_ptr<Shared> mShared;
};

} // namespace Platform::Sim
