#include "platform/Backends.h"

#include "platform/linux/SyslogSystemLog.h"

namespace Platform {

void InstallLinuxBackends()
{
    ServiceSlot<SystemLog>::Install(std::make_unique<Linux::SyslogSystemLog>("vantrel"));
}

} // namespace Platform
