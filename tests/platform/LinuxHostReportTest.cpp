/*
 * Compares the host report with what the kernel and Qt say about the same machine, so the
 * expectations hold whatever network interfaces it has.
 */
#include "platform/linux/LinuxHostReport.h"

#include <QDir>
#include <QRegularExpression>
#include <QSysInfo>

#include <gtest/gtest.h>

// The interfaces as the kernel lists them in /sys/class/net, each once, the
// loopback with its address and every hardware address in the report's
// form.
TEST(LinuxHostReport, ListsTheSystemsNetworkInterfaces)
{
    const Platform::Linux::LinuxHostReport report;
    // The entries here are links to folders, which QDir::Dirs includes; plain files in this place
    // are left out.
    const QStringList kernel = QDir(QStringLiteral("/sys/class/net")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(report.NetworkInterfaceCount(), kernel.size());
    // Upper-case pairs joined by colons, one pair or more: "0A:1B" matches, "0a:1b" does not.
    const QRegularExpression hardware(QStringLiteral("^([0-9A-F]{2}:)*[0-9A-F]{2}$"));
    bool loopbackSeen = false;
    for (int i = 0; i < report.NetworkInterfaceCount(); ++i) {
        Platform::NetworkInterfaceFacts facts;
        ASSERT_TRUE(report.NetworkInterface(i, facts));
        if (!facts.MACAddress.isEmpty()) {
            EXPECT_TRUE(hardware.match(facts.MACAddress).hasMatch()) << facts.MACAddress.toStdString();
        }
        if (facts.IPAddress == QLatin1String("127.0.0.1")) {
            loopbackSeen = true;
            EXPECT_EQ(facts.SubnetMask, QStringLiteral("255.0.0.0"));
        }
    }
    // A machine without "lo" passes too.
    EXPECT_TRUE(loopbackSeen || !kernel.contains(QStringLiteral("lo")));
    // Valid indexes end at the count minus one, so the count itself must be refused.
    Platform::NetworkInterfaceFacts beyond;
    EXPECT_FALSE(report.NetworkInterface(report.NetworkInterfaceCount(), beyond));
    EXPECT_NE(report.PrimaryMACAddress(), QStringLiteral("00:00:00:00:00:00")) << "never the loopback's";
    EXPECT_EQ(report.ComputerName(), QSysInfo::machineHostName());
}
