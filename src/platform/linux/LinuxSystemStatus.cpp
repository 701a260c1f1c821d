/*
 * Answers questions about the machine afresh on every call and keeps no state in between. The
 * volume and executable queries are single system or Qt calls. The network check works in two
 * stages: NetworkManager's state number goes through ConnectedByState, and when that yields no
 * verdict the interface scan decides.
 */
#include "platform/linux/LinuxSystemStatus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QStorageInfo>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/statvfs.h>

namespace Platform::Linux {

qint64 LinuxSystemStatus::BootVolumeFreeBytes()
{
    // statvfs rather than the mount table, which a container or chroot may
    // not show for "/".
    struct statvfs root {};
    if (statvfs("/", &root) != 0) {
        // Negative, so that a failed query differs from a full disk, which gives 0.
        return -1;
    }
    // f_bavail counts units of f_frsize and leaves out blocks reserved for root: 1000 blocks of
    // 4096 bytes give 4096000. Both factors are widened before the product.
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

namespace {

// A network service that hangs must not hold up the program for long.
constexpr int kNetworkStateWaitMs = 300;

} // namespace

std::optional<bool> LinuxSystemStatus::ConnectedByState(uint state)
{
    // NM_STATE_CONNECTED_GLOBAL and _SITE are online; _LOCAL, DISCONNECTED,
    // DISCONNECTING and ASLEEP are not; CONNECTING and UNKNOWN tell nothing.
    switch (state) {
    case 70:
    case 60:
        return true;
    case 50:
    case 30:
    case 20:
    case 10:
        return false;
    default:
        // No verdict sends IsNetworkConnected on to the interface scan: 40 ends here, while 50 is
        // a firm no.
        return std::nullopt;
    }
}

bool LinuxSystemStatus::IsNetworkConnected()
{
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.NetworkManager"),
                                                      QStringLiteral("/org/freedesktop/NetworkManager"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    ask << QStringLiteral("org.freedesktop.NetworkManager") << QStringLiteral("State");
    const QDBusMessage answer = QDBusConnection::systemBus().call(ask, QDBus::Block, kNetworkStateWaitMs);
    if (answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()) {
        // Properties.Get wraps the value in a D-Bus variant, which has to come off before the
        // number can be read.
        const QVariant state = answer.arguments().first().value<QDBusVariant>().variant();
        bool ok = false;
        const uint number = state.toUInt(&ok);
        if (ok) {
            if (const std::optional<bool> connected = ConnectedByState(number)) {
                return *connected;
            }
        }
    }
    return AnyInterfaceUp();
}

bool LinuxSystemStatus::AnyInterfaceUp()
{
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool up = false;
    for (const ifaddrs* interface = interfaces; interface && !up; interface = interface->ifa_next) {
        const unsigned int flags = interface->ifa_flags;
        // IFF_UP is only the administrative switch; IFF_RUNNING adds that the link is operational.
        // An interface listed once per address does no harm, as one match is enough.
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(interfaces);
    return up;
}

} // namespace Platform::Linux
