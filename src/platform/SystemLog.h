#pragma once

#include "platform/ServiceSlot.h"

#include <QString>

namespace Platform {

// The operating system's log, written under the program's name.
class SystemLog {
public:
    virtual ~SystemLog() = default;
    virtual void Write(const QString& line) = 0;
};

inline SystemLog& Log()
{
    return ServiceSlot<SystemLog>::Get();
}

} // namespace Platform
