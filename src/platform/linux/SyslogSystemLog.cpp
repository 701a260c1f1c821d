#include "platform/linux/SyslogSystemLog.h"

#include <syslog.h>

namespace Platform::Linux {

SyslogSystemLog::SyslogSystemLog(const char* identity)
{
    openlog(identity, LOG_PID, LOG_USER);
}

SyslogSystemLog::~SyslogSystemLog()
{
    closelog();
}

void SyslogSystemLog::Write(const QString& line)
{
    // "%s" so that a line holding '%' is never read as a format.
    syslog(LOG_NOTICE, "%s", line.toUtf8().constData());
}

} // namespace Platform::Linux
