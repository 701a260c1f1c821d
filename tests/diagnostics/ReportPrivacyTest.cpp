/*
 * Tests that a bug report carries nothing that names the user or the machine. The fixture gives
 * the simulated services a made-up user and machine, plants telling text in the journal, the
 * profiler output, the settings file or the crash log, builds the request fields and searches them
 * all. One test swaps in the real Linux host report to cover the addresses of actual interfaces.
 * The last two feed the scrubber an identity directly and pin down where a match begins and ends,
 * so that harmless words and other addresses stay readable.
 */
#include "diagnostics/BugReportRules.h"
#include "diagnostics/ReportScrubber.h"
#include "diagnostics/SystemReport.h"
#include "platform/PlistValue.h"
#include "platform/linux/LinuxHostReport.h"
#include "platform/sim/SimHostReport.h"
#include "platform/sim/SimToolLauncher.h"
#include "support/SimServices.h"
#include "support/SystemFactsFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace {

// Something that names the user or the machine, as it turns up in outside
// text, and what must never be found in a request once it is sent.
struct Secret {
    const char* What;
    QString InText;
    // Often just a telling part of InText, so that a half-replaced value is caught too. It is
    // searched for without regard to case.
    QString Forbidden;
};

const QString kLogin = QStringLiteral("asaberg");
const QString kHome = QStringLiteral("/home/asaberg");
const QString kMachineID = QStringLiteral("5f2b1c9d8e7a4b3c9d0e1f2a3b4c5d6e");
const QString kHardwareUUID = QStringLiteral("4C4C4544-0042-3510-8052-B4C04F4A3232");
const QString kMAC = QStringLiteral("52:54:00:12:ab:cd");

// Every IPv4 and IPv6 address of this machine's interfaces, as the kernel
// lists them.
QStringList MachineAddresses()
{
    QStringList addresses;
    ifaddrs* entries = nullptr;
    // A failure gives an empty list, which would leave nothing to look for, so the caller has to
    // check for that first.
    if (::getifaddrs(&entries) != 0) {
        return addresses;
    }
    for (const ifaddrs* entry = entries; entry; entry = entry->ifa_next) {
        // The buffer is long enough for either family and starts out zeroed. An entry of another
        // family, or one whose address is null, leaves it empty and is passed over below.
        char text[INET6_ADDRSTRLEN] = {};
        const sockaddr* address = entry->ifa_addr;
        if (address && address->sa_family == AF_INET) {
            ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
        } else if (address && address->sa_family == AF_INET6) {
            ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
        }
        if (text[0] != '\0') {
            addresses << QString::fromLatin1(text);
        }
    }
    ::freeifaddrs(entries);
    // The addresses carry no zone such as %eth0, because only the bare address bytes are turned
    // into text.
    return addresses;
}

QList<Secret> Secrets()
{
    // Most entries are other spellings of the scripted identity: other case, a decomposed Å with
    // two spaces, a machine id with hyphens. The link-local address is derived from kMAC: 52
    // becomes 50 by flipping one bit and ff:fe goes into the middle, giving 5054:ff:fe12:abcd. The
    // second MAC address and the unknown machine id are in no script, so they have to be
    // recognised by their form or label alone.
    return {
        {"login", QStringLiteral("session opened for user asaberg(uid=1000)"), kLogin},
        {"full name", QStringLiteral("GECOS changed to Åsa Berg by admin"), QStringLiteral("Åsa Berg")},
        {"full name, decomposed", QStringLiteral("Hello, A\u030Asa  Berg!"), QStringLiteral("Berg")},
        {"full name in capitals", QStringLiteral("signed ÅSA BERG"), QStringLiteral("ÅSA BERG")},
        {"home path", QStringLiteral("opened /home/asaberg/Documents/x.txt"), kHome},
        {"MAC address", QStringLiteral("wlp2s0: associated with 52:54:00:12:AB:CD"), QStringLiteral("52:54:00:12")},
        {"other MAC address", QStringLiteral("bluetooth: device 0C-8B-FD-01-02-03 connected"),
         QStringLiteral("0C-8B-FD-01-02-03")},
        {"MAC address in an interface name", QStringLiteral("renamed to enx52540012abcd"),
         QStringLiteral("52540012abcd")},
        {"EUI-64 link-local address", QStringLiteral("inet6 fe80::5054:ff:fe12:abcd/64 scope link"),
         QStringLiteral("fe12:abcd")},
        {"machine id", QStringLiteral("systemd[1]: machine-id 5f2b1c9d8e7a4b3c9d0e1f2a3b4c5d6e"), kMachineID},
        {"machine id as a UUID", QStringLiteral("boot of 5F2B1C9D-8E7A-4B3C-9D0E-1F2A3B4C5D6E"),
         QStringLiteral("5F2B1C9D-8E7A")},
        {"unknown machine id with its label", QStringLiteral("MACHINE_ID=00112233445566778899aabbccddeeff"),
         QStringLiteral("00112233445566778899aabbccddeeff")},
        {"hardware UUID", QStringLiteral("DMI: product uuid 4c4c4544-0042-3510-8052-b4c04f4a3232"),
         QStringLiteral("3510-8052")},
        {"computer name", QStringLiteral("asas-thinkpad kernel: ready"), QStringLiteral("asas-thinkpad")},
    };
}

class ReportPrivacyTest : public ::testing::Test {
protected:
    // Services are replaced before each test, so nothing scripted by one test reaches the next.
    // The scrubber and the system profile both draw on these services, which is why the script has
    // to be set before a request is built.
    void SetUp() override
    {
        auto& facts = TestSupport::FreshSystemFacts();
        facts.SetShortUserName(kLogin);
        facts.SetHomeFolder(kHome);
        mHost = &TestSupport::FreshSim<Platform::HostReport, Platform::Sim::SimHostReport>();
        mTools = &TestSupport::FreshSim<Platform::ToolLauncher, Platform::Sim::SimToolLauncher>();
        Platform::Sim::SimHostReport::Script script;
        script.ComputerName = QStringLiteral("asas-thinkpad");
        script.FullUserName = QStringLiteral("Åsa Berg");
        script.HardwareUUID = kHardwareUUID;
        script.MachineID = kMachineID;
        script.PrimaryMACAddress = kMAC;
        script.UserLibraryFolder = kHome + QStringLiteral("/.local/share");
        script.CommandLine = kHome + QStringLiteral("/bin/vantrel");
        // The address has its zone attached, and it is the one derived from kMAC, so the network
        // section holds the machine's identity in two forms.
        script.Interfaces = {{QStringLiteral("fe80::5054:ff:fe12:abcd%wlp2s0"), kMAC, QStringLiteral("ffff::")}};
        mHost->SetScript(script);
        // Only the path is set here; the file comes into being with WritePreferences.
        mPreferences = mFolder.filePath(QStringLiteral("com.brenvikapps.vantrel.plist"));
    }

    // The output is handed over as UTF-8 bytes, the way a real tool would deliver it, so names
    // like Åsa go through decoding as well.
    void ScriptTool(const QString& path, const QString& output)
    {
        Platform::Sim::ScriptedTool tool;
        tool.Outcome.StandardOutput = output.toUtf8();
        mTools->Script(path, tool);
    }

    // The label sits deep inside, in a dictionary within an array within a dictionary, so
    // scrubbing has to go down through every level. The data values stand at three levels, one of
    // them directly in the array, to show that they are dropped wherever they occur.
    void WritePreferences(const QString& label)
    {
        const QMap<QString, Platform::PlistValue> pin{
            {QStringLiteral("Title"), Platform::PlistValue::FromString(label)},
            {QStringLiteral("Path"), Platform::PlistValue::FromString(kHome + QStringLiteral("/Apps/tool.desktop"))},
            {QStringLiteral("Bookmark"), Platform::PlistValue::FromData("/home/asaberg\0\1\2")},
        };
        const QMap<QString, Platform::PlistValue> root{
            {QStringLiteral("ShowAppIcons"), Platform::PlistValue::FromBoolean(false)},
            {QStringLiteral("ProxyPort"), Platform::PlistValue::FromInteger(8080)},
            {QStringLiteral("GlobalHomeBookmark"), Platform::PlistValue::FromData("/home/asaberg")},
            {QStringLiteral("ApplicationMenuConfigurationV2"),
             Platform::PlistValue::FromDictionary(
                 {{QStringLiteral("Items"), Platform::PlistValue::FromArray({Platform::PlistValue::FromDictionary(pin),
                                                                             Platform::PlistValue::FromData("x")})}})},
        };
        QFile file(mPreferences);
        // A failed assertion leaves this helper only, not the test that called it, and is allowed
        // here because the helper returns void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Platform::PlistValue::FromDictionary(root).XML());
    }

    // Every field as the server reads it: the preferences decoded.
    QString Request(const QString& crashLog)
    {
        BugReportRules::ReportInput input;
        input.EMail = QStringLiteral("someone@example.com");
        input.IncludeProfile = true;
        // The profile is built anew for each request, so it picks up the tool output scripted just
        // before.
        input.SystemProfile = BugReporter::GetSystemProfile(true, true).Value;
        input.CrashLog = crashLog;
        input.PreferencesFile = mPreferences;
        const QVariantMap fields = BugReportRules::BuildReportFields(input, ReportScrubber::ForThisUser());
        QString all;
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            const QString value = it.value().toString();
            // The settings travel as Base64, in which a plain text search would find no name at
            // all. They are decoded here so that a leak in them can be seen; the decoder skips the
            // line breaks.
            all += it.key() + QLatin1Char('=')
                   + (it.key() == QLatin1String("filedata")
                          ? QString::fromUtf8(QByteArray::fromBase64(value.toLatin1()))
                          : value)
                   + QLatin1Char('\n');
        }
        return all;
    }

    QTemporaryDir mFolder;
    QString mPreferences;
    Platform::Sim::SimHostReport* mHost = nullptr;
    Platform::Sim::SimToolLauncher* mTools = nullptr;
};

TEST_F(ReportPrivacyTest, NothingThatNamesTheUserOrTheMachineLeavesFromAnySource)
{
    const QString journal = QStringLiteral("/usr/bin/journalctl");
    const QString profiler = QStringLiteral("/usr/bin/lscpu");
    const QStringList sources{QStringLiteral("journal"), QStringLiteral("profiler"), QStringLiteral("preferences"),
                              QStringLiteral("crash log")};
    // Fourteen secrets in four sources make 56 requests. In each one a single source holds the
    // planted text and the others something harmless, so a failure points to the source that
    // leaked. The scripted identity is present every time, so the profile's own fields are tested
    // along with it.
    for (const Secret& secret : Secrets()) {
        for (const QString& source : sources) {
            ScriptTool(journal, source == QLatin1String("journal") ? secret.InText : QStringLiteral("quiet"));
            ScriptTool(profiler, source == QLatin1String("profiler") ? secret.InText : QStringLiteral("x86_64"));
            WritePreferences(source == QLatin1String("preferences") ? secret.InText : QStringLiteral("Tool"));
            const QString request = Request(source == QLatin1String("crash log") ? secret.InText
                                                                                 : QStringLiteral("no crash"));
            EXPECT_FALSE(request.contains(secret.Forbidden, Qt::CaseInsensitive))
                << secret.What << " in the " << source.toStdString() << ":\n"
                << request.toStdString();
        }
    }
}

// The real interfaces: no address of theirs leaves, not from the network
// section, not where the journal or a crash log names one.
TEST_F(ReportPrivacyTest, NoAddressOfTheMachinesInterfacesIsSent)
{
    // The simulated host report gives way to the real one, so mHost is not used from here on.
    Platform::ServiceSlot<Platform::HostReport>::Install(std::make_unique<Platform::Linux::LinuxHostReport>());
    // The suites after this one find the simulated machine again.
    struct SimulatedAfter {
        // Done in a destructor so that it also happens when an assertion ends the test early.
        ~SimulatedAfter() { TestSupport::FreshSim<Platform::HostReport, Platform::Sim::SimHostReport>(); }
    } simulatedAfter;
    const QStringList addresses = MachineAddresses();
    ASSERT_FALSE(addresses.isEmpty()) << "the loopback has one at least";
    QStringList journal;
    for (const QString& address : addresses) {
        // Each address appears twice: as the kernel's bytes print, then in capitals with a zone
        // after it. Capitals matter only for IPv6, whose digits may be letters.
        journal << QStringLiteral("NetworkManager: address ") + address + QStringLiteral(" is up.")
                << QStringLiteral("resolver asked ") + address.toUpper() + QStringLiteral("%eth0");
    }
    ScriptTool(QStringLiteral("/usr/bin/journalctl"), journal.join(QLatin1Char('\n')));
    ScriptTool(QStringLiteral("/usr/bin/lscpu"), QStringLiteral("x86_64"));
    const QString request = Request(QStringLiteral("lost the link to ") + addresses.join(QStringLiteral(", ")));
    // These two lines show that the network section and the journal did get into the request, and
    // that an address is replaced within its line. Without them an empty request would pass the
    // search below.
    EXPECT_TRUE(request.contains(QStringLiteral("Network Interface count: ")));
    EXPECT_TRUE(request.contains(QStringLiteral("NetworkManager: address <ip-address> is up.")));
    for (const QString& address : addresses) {
        // This is a plain substring search, stricter than the scrubber's own matching: ::1 would
        // also be found inside fe80::1. Text added to this request must not hold one of the
        // addresses as part of a longer one.
        EXPECT_FALSE(request.contains(address, Qt::CaseInsensitive)) << address.toStdString() << " in:\n"
                                                                     << request.toStdString();
    }
}

TEST_F(ReportPrivacyTest, TheSettingsGoWithPathsShortenedAndWithoutBookmarks)
{
    WritePreferences(QStringLiteral("Åsa Berg's tool"));
    // No e-mail address, profile text or crash log is given; IncludeProfile and the file's path
    // are enough for the settings to be sent.
    BugReportRules::ReportInput input;
    input.IncludeProfile = true;
    input.PreferencesFile = mPreferences;
    const QVariantMap fields = BugReportRules::BuildReportFields(input, ReportScrubber::ForThisUser());
    ASSERT_TRUE(fields.contains("filedata"));
    EXPECT_EQ(fields.value("filename").toString(), QStringLiteral("com.brenvikapps.vantrel.plist"));
    const QStringList lines = fields.value("filedata").toString().split(QLatin1Char('\n'));
    // Only the last line may be shorter, so the first shows the line length, provided the encoded
    // file fills at least one line.
    EXPECT_EQ(lines.first().size(), BugReportRules::kBase64LineLength);
    const Platform::PlistValue sent = Platform::PlistValue::FromXML(
        QByteArray::fromBase64(lines.join(QString()).toLatin1()));
    ASSERT_EQ(sent.GetKind(), Platform::PlistValue::Kind::Dictionary);
    const auto& entries = sent.Entries();
    EXPECT_FALSE(entries.value(QStringLiteral("ShowAppIcons")).BoolValue());
    EXPECT_EQ(entries.value(QStringLiteral("ProxyPort")).IntegerValue(), 8080);
    EXPECT_FALSE(entries.contains(QStringLiteral("GlobalHomeBookmark")));
    const QList<Platform::PlistValue> items = entries.value(QStringLiteral("ApplicationMenuConfigurationV2"))
                                                  .Entries()
                                                  .value(QStringLiteral("Items"))
                                                  .Items();
    // Two items went in, the pin and a data value. The data value has to vanish altogether, not
    // leave an empty place behind.
    ASSERT_EQ(items.size(), 1) << "the data item of the array is dropped";
    const auto& pin = items.first().Entries();
    EXPECT_EQ(pin.value(QStringLiteral("Title")).Text(), QStringLiteral("<user>'s tool"));
    // The home folder has to be replaced before the login name inside it, or /home/asaberg would
    // turn into /home/<user>.
    EXPECT_EQ(pin.value(QStringLiteral("Path")).Text(), QStringLiteral("~/Apps/tool.desktop"));
    EXPECT_FALSE(pin.contains(QStringLiteral("Bookmark")));

    // A file that is no property list could hold anything: it stays home.
    QFile junk(mPreferences);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    junk.write("user asaberg at /home/asaberg, not a property list");
    junk.close();
    // The same input is used again: it holds only the path, so the file is read afresh. Both
    // fields have to be missing, the name as well as the content.
    const QVariantMap withJunk = BugReportRules::BuildReportFields(input, ReportScrubber::ForThisUser());
    EXPECT_FALSE(withJunk.contains("filedata"));
    EXPECT_FALSE(withJunk.contains("filename"));
}

TEST(ReportScrubber, LeavesWordsThatOnlyResembleTheNamesAlone)
{
    // The identity is filled in by hand, so these cases do not depend on the simulated user. No
    // internet addresses are given, which is why fe80::1 stays as it is.
    ReportScrubber::Identity identity;
    identity.LoginName = QStringLiteral("ann");
    identity.FullName = QStringLiteral("Zoë");
    identity.HomeFolders = {QStringLiteral("/home/ann")};
    identity.ComputerName = QStringLiteral("debian");
    const ReportScrubber scrubber(identity);
    // Names count only as whole words: ann goes, annual stays, and ë is a letter like any other,
    // so Zoëlle stays too. A hyphen joins a word, as in debian-security, while a full stop ends
    // it. Three pairs with colons are a time of day; six are taken for a MAC address, whatever the
    // text around them says.
    const std::pair<const char*, const char*> cases[] = {
        {"annual report by ann", "annual report by <user>"},
        {"/home/anne/x and /home/ann/x and /home/ann", "/home/anne/x and ~/x and ~"},
        {"Zoëlle met ZOË", "Zoëlle met <user>"},
        {"debian-security on debian.", "debian-security on <computer>."},
        {"at 12:34:56 and fe80::1", "at 12:34:56 and fe80::1"},
        {"uptime 00:11:22:33:44:55", "uptime <mac-address>"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(scrubber.Scrub(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
    }
}

TEST(ReportScrubber, TakesTheMachinesAddressesInEverySpellingAndNoOthers)
{
    ReportScrubber::Identity identity;
    // One address is given with its zone, yet it has to be found without it, as in [fe80::4]:631.
    identity.InternetAddresses = {QStringLiteral("10.0.0.2"), QStringLiteral("fd00::2"), QStringLiteral("::1"),
                                  QStringLiteral("fe80::4%eth0")};
    const ReportScrubber scrubber(identity);
    const std::pair<const char*, const char*> cases[] = {
        {"from 10.0.0.2.", "from <ip-address>."},
        {"10.0.0.25, 110.0.0.2 and 10.0.0.2.7", "10.0.0.25, 110.0.0.2 and 10.0.0.2.7"},
        {"via FD00:0:0:0::2%eth0 and fd00::25", "via <ip-address>%eth0 and fd00::25"},
        {"bound ::1 and fe80::1", "bound <ip-address> and fe80::1"},
        {"peer [fe80::4]:631", "peer [<ip-address>]:631"},
        {"::ffff:10.0.0.2", "::ffff:<ip-address>"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(scrubber.Scrub(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
    }
}

} // namespace
