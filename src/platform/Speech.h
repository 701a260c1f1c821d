#pragma once

#include "platform/ServiceSlot.h"

#include <QString>

namespace Platform {

// The desktop's speech synthesiser. Main thread only.
class Speech {
public:
    virtual ~Speech() = default;

    // Speaks the text; with interrupt, whatever is being spoken stops first.
    // Without a speech engine nothing is heard and nothing is reported.
    virtual void Speak(const QString& text, bool interrupt) = 0;
};

inline Speech& Speaker()
{
    return ServiceSlot<Speech>::Get();
}

} // namespace Platform
