#pragma once

#include <QString>

#include <memory>

namespace Platform {
class HotKeyGrab;
}

// One registration of a combination with the desktop. Made with the
// combination, it is live when Handle is not 0; its release reaches
// MenuShortcutController::KeyReleased.
class HotKeyRegistration {
public:
    // Asks the desktop for the combination; exclusive is always true here,
    // since the desktop lets only one program hold a combination.
    HotKeyRegistration(qint64 keyCode, qint64 modifiers, bool exclusive);
    virtual ~HotKeyRegistration();

    // 0 when the desktop did not accept the combination.
    qint64 Handle() const { return mHandle; }
    // Why the desktop did not accept it, in technical words.
    QString FailureReason() const { return mFailureReason; }
    // The desktop has no system-wide shortcuts in this session.
    bool Unavailable() const { return mUnavailable; }

    // Gives the combination back. Throws RuntimeException when the desktop
    // refuses.
    void Close();

protected:
    virtual void Event_KeyUp();

private:
    std::unique_ptr<Platform::HotKeyGrab> mGrab;
    qint64 mHandle = 0;
    QString mFailureReason;
    bool mUnavailable = false;
};
