#include "platform/linux/SessionBusWarmUp.h"

#include <QDBusConnection>
#include <QThreadPool>

namespace Platform::Linux {

void ConnectSessionBusEarly()
{
    // The global pool is waited for when the application object goes.
    QThreadPool::globalInstance()->start([] { QDBusConnection::sessionBus(); });
}

} // namespace Platform::Linux
