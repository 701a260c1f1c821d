/*
 * Resolves both bus addresses, probes the system bus on a second thread and the session bus on the
 * calling one, and rewrites the environment once both have ended. What it decided is kept as text
 * in a file-wide list until TakeNotes empties it. Run has to come before the first bus connection,
 * since an address that was already used is not affected.
 */
#include "platform/linux/BusStartupCheck.h"

#include "platform/ProductIdentity.h"
#include "platform/linux/BusAddress.h"
#include "platform/linux/BusProbe.h"

#include <QFileInfo>

#include <thread>

namespace Platform::Linux {

namespace {

const char* const kSystemBusVariable = "DBUS_SYSTEM_BUS_ADDRESS";
const char* const kSessionBusVariable = "DBUS_SESSION_BUS_ADDRESS";
const QByteArray kDisabledAddress = QByteArrayLiteral("disabled:");

QStringList gBusNotes;

// Absent and Unprobed leave the variable as it is.
bool SetsBusAside(BusAnswer answer)
{
    return answer == BusAnswer::Mute || answer == BusAnswer::Broken;
}

QString BusNote(const QString& bus, BusAnswer answer)
{
    if (answer == BusAnswer::Mute) {
        return QStringLiteral("The %1 did not answer within %2 ms; %3 goes on without it.")
            .arg(bus)
            .arg(BusStartupCheck::kBudget.count())
            .arg(ProductIdentity::Name());
    }
    return QStringLiteral("The %1 did not answer as a bus does; %2 goes on without it.")
        .arg(bus, ProductIdentity::Name());
}

} // namespace

QByteArray BusStartupCheck::SystemAddress()
{
    const QByteArray set = qgetenv(kSystemBusVariable);
    return set.isEmpty() ? QByteArrayLiteral("unix:path=/run/dbus/system_bus_socket") : set;
}

QByteArray BusStartupCheck::SessionAddress()
{
    const QByteArray set = qgetenv(kSessionBusVariable);
    if (!set.isEmpty()) {
        return set;
    }
    // Without the variable libdbus takes the runtime folder's socket, when
    // there is one.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // An empty result makes Run count the bus as Absent without a probe.
    if (runtime.isEmpty() || !QFileInfo::exists(QString::fromLocal8Bit(runtime + "/bus"))) {
        return QByteArray();
    }
    return "unix:path=" + BusAddress::EscapeValue(runtime + "/bus");
}

void BusStartupCheck::Run()
{
    const QByteArray systemAddress = SystemAddress();
    const QByteArray sessionAddress = SessionAddress();
    BusAnswer system = BusAnswer::Unprobed;
    // The lambda writes system by reference, so it may be read only after the join. Side by side
    // the probes share one budget of 400 ms; in turn they could take 800.
    std::thread systemProbe([&] { system = BusProbe::Probe(systemAddress, kBudget); });
    const BusAnswer session = sessionAddress.isEmpty() ? BusAnswer::Absent : BusProbe::Probe(sessionAddress, kBudget);
    systemProbe.join();
    if (SetsBusAside(system)) {
        // Changed only after the join, so the probe thread cannot read the environment meanwhile.
        qputenv(kSystemBusVariable, kDisabledAddress);
        gBusNotes.append(BusNote(QStringLiteral("system bus"), system));
    }
    if (SetsBusAside(session)) {
        qputenv(kSessionBusVariable, kDisabledAddress);
        gBusNotes.append(BusNote(QStringLiteral("session bus"), session));
    }
}

QStringList BusStartupCheck::TakeNotes()
{
    return std::exchange(gBusNotes, QStringList());
}

} // namespace Platform::Linux
