#include "platform/linux/LinuxSystemStatus.h"

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QStorageInfo>

#include <sys/statvfs.h>

namespace Platform::Linux {

qint64 LinuxSystemStatus::BootVolumeFreeBytes()
{
    // statvfs rather than the mount table, which a container or chroot may
    // not show for "/".
    struct statvfs root {};
    if (statvfs("/", &root) != 0) {
        return -1;
    }
    return qint64(root.f_bavail) * qint64(root.f_frsize);
}

QString LinuxSystemStatus::BootVolumeName()
{
    const QStorageInfo root(QStringLiteral("/"));
    const QString name = root.displayName();
    return name.isEmpty() ? QStringLiteral("/") : name;
}

QString LinuxSystemStatus::ExecutablePath()
{
    return QCoreApplication::applicationFilePath();
}

bool LinuxSystemStatus::IsNetworkConnected()
{
    if (!mMonitorTried) {
        mMonitorTried = true;
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    }
    if (const QNetworkInformation* monitor = QNetworkInformation::instance()) {
        switch (monitor->reachability()) {
        case QNetworkInformation::Reachability::Online:
        case QNetworkInformation::Reachability::Site:
            return true;
        case QNetworkInformation::Reachability::Disconnected:
        case QNetworkInformation::Reachability::Local:
            return false;
        case QNetworkInformation::Reachability::Unknown:
            break;
        }
    }
    return AnyInterfaceUp();
}

bool LinuxSystemStatus::AnyInterfaceUp()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = interface.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack)) {
            return true;
        }
    }
    return false;
}

} // namespace Platform::Linux
