/*
 * Ties the process's syslog connection to the lifetime of an object.
 */
#pragma once

#include "platform/SystemLog.h"

namespace Platform::Linux {

class SyslogSystemLog final : public SystemLog {
public:
    // The identity string must outlive the object, as openlog may keep just the pointer.
    explicit SyslogSystemLog(const char* identity);
    ~SyslogSystemLog() override;
    void Write(const QString& line) override;
};

} // namespace Platform::Linux
