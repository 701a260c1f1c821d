#pragma once

#include "platform/ServiceSlot.h"

#include <QString>

#include <functional>

namespace Platform {

// Keeps one running copy of the program per user. The first copy answers
// later launches; a later launch asks it to reopen and then leaves. Main
// thread only.
class SingleInstance {
public:
    enum class Claim {
        First,     // this process is the one copy; reopen requests reach it
        Forwarded, // another copy runs and has been asked to reopen
        Failed,    // neither could be arranged; the reason is in error
    };

    virtual ~SingleInstance() = default;

    // Claims the user's instance. With First, every later launch's reopen
    // request calls onReopen on the main thread.
    virtual Claim Register(std::function<void()> onReopen, QString& error) = 0;

    // Stops answering so a later launch becomes the first copy. Safe when
    // Register never ran or failed, and when called twice.
    virtual void Close() = 0;
};

inline SingleInstance& OneInstance()
{
    return ServiceSlot<SingleInstance>::Get();
}

} // namespace Platform
