/*
 * Grants key combinations as objects that enter themselves in a shared list and leave it when
 * released or destroyed. IsHeld, HeldCount and Release read that list, while combinations taken by
 * another program are kept apart in mTaken. Service and grabs own the list together, so either may
 * go first.
 */
#include "platform/sim/SimGlobalHotKeys.h"

namespace Platform::Sim {

// Outlives the service when grabs do: a test may install a new service while
// a module still holds a grab of the old one.
struct SimGlobalHotKeys::Shared {
    // Plain pointers, valid because a grab takes itself out in its destructor.
    QList<SimHotKeyGrab*> Grabs;
};

class SimHotKeyGrab final : public HotKeyGrab {
public:
    SimHotKeyGrab(std::shared_ptr<SimGlobalHotKeys::Shared> shared, int keyCode, int modifiers)
        : mShared(std::move(shared))
        , KeyCode(keyCode)
        , Modifiers(modifiers)
    {
        mShared->Grabs.append(this);
    }
    ~SimHotKeyGrab() override { mShared->Grabs.removeAll(this); }

    bool Release(QString& error) override
    {
        // The object may live on after this; removing it again in the destructor does nothing.
        mShared->Grabs.removeAll(this);
        return true;
    }

    void LetGo() { NotifyReleased(); }

    std::shared_ptr<SimGlobalHotKeys::Shared> mShared;
    const int KeyCode;
    const int Modifiers;
};

SimGlobalHotKeys::SimGlobalHotKeys()
    : mShared(std::make_shared<Shared>())
{
}

std::unique_ptr<HotKeyGrab> SimGlobalHotKeys::Grab(int keyCode, int modifiers, bool& taken, QString& reason)
{
    taken = false;
    if (!mAvailable) {
        reason = QStringLiteral("this session has no X11 display");
        return nullptr;
    }
    if (!mRefusal.isEmpty()) {
        reason = mRefusal;
        return nullptr;
    }
    // Only this case sets taken. A combination the service itself holds counts too, so a second
    // grab of it fails until the first is released.
    if (mTaken.contains({keyCode, modifiers}) || IsHeld(keyCode, modifiers)) {
        taken = true;
        reason = QStringLiteral("another program holds key code %1 with modifiers %2").arg(keyCode).arg(modifiers);
        return nullptr;
    }
    ++mGrabCount;
    return std::make_unique<SimHotKeyGrab>(mShared, keyCode, modifiers);
}

bool SimGlobalHotKeys::HeldModifiers(int& modifiers, QString& error)
{
    modifiers = mHeldModifiers;
    return true;
}

bool SimGlobalHotKeys::IsHeld(int keyCode, int modifiers) const
{
    for (const SimHotKeyGrab* grab : std::as_const(mShared->Grabs)) {
        if (grab->KeyCode == keyCode && grab->Modifiers == modifiers) {
            return true;
        }
    }
    return false;
}

int SimGlobalHotKeys::HeldCount() const
{
    return int(mShared->Grabs.size());
}

bool SimGlobalHotKeys::Release(int keyCode, int modifiers)
{
    for (SimHotKeyGrab* grab : std::as_const(mShared->Grabs)) {
        if (grab->KeyCode == keyCode && grab->Modifiers == modifiers) {
            grab->LetGo();
            // Returns at once, since the notification may make the holder drop its grab and so
            // change the list being walked.
            return true;
        }
    }
    return false;
}

} // namespace Platform::Sim
