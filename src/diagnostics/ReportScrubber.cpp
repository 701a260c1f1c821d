/*
 * Replaces what points to the user or the machine in report text and property lists with fixed
 * placeholders. The constructor turns an Identity into an ordered list of patterns with
 * replacements and a list of parsed IPv6 addresses; ForThisUser fills that Identity from the
 * running system. Scrub normalizes the text, handles IPv6 addresses by parsing each candidate, and
 * then applies the rules in the order they were added, so a later rule sees what earlier ones
 * left. ScrubPropertyList walks a parsed list and sends its strings and keys through Scrub.
 */
#include "diagnostics/ReportScrubber.h"

#include "platform/AddressText.h"
#include "platform/HostReport.h"
#include "platform/PlistValue.h"
#include "platform/SystemFacts.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString kUser = QStringLiteral("<user>");
const QString kComputer = QStringLiteral("<computer>");
const QString kMACAddress = QStringLiteral("<mac-address>");
const QString kMachineID = QStringLiteral("<machine-id>");
const QString kHardwareUUID = QStringLiteral("<hardware-uuid>");
const QString kInternetAddress = QStringLiteral("<ip-address>");

// A name stands alone: no letter, digit or underscore touches it, in any
// script ("\b" knows only ASCII letters), and it is not inside a
// replacement already made.
const QString kNameEdge = QStringLiteral("\\p{L}\\p{N}_");
// A host name may hold dashes; "asa-laptop" is not "asa".
const QString kHostEdge = QStringLiteral("\\p{L}\\p{N}_-");
const QString kHexEdge = QStringLiteral("0-9A-Fa-f");

// Names and hexadecimal IDs are matched in either case, and classes such as "\s" cover more than
// ASCII.
constexpr auto kOptions = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

// Composes letters with their accents, so an "é" stored as one code point and one stored as "e"
// plus a combining accent compare equal. The names in the rules and the scrubbed text both go
// through here; otherwise they could miss each other.
QString Normalized(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

// Removes separators and lowers the case: "02:42:AC:11:00:02" becomes "0242ac110002".
QString HexDigitsOnly(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))) {
            digits += c.toLower();
        }
    }
    return digits;
}

// "aa", "bb", ... as one pattern that allows ":", "-", "." or nothing
// between the pairs.
QString PairsPattern(const QString& hex, const QString& separator)
{
    QStringList pairs;
    // "0242ac" with the separator "[:.-]?" gives "02[:.-]?42[:.-]?ac".
    for (qsizetype at = 0; at + 1 < hex.size(); at += 2) {
        pairs << hex.mid(at, 2);
    }
    return pairs.join(separator);
}

// 8-4-4-4-12 groups of 32 hex digits, each dash optional.
QString UuidPattern(const QString& hex)
{
    return hex.mid(0, 8) + QStringLiteral("-?") + hex.mid(8, 4) + QStringLiteral("-?") + hex.mid(12, 4)
           + QStringLiteral("-?") + hex.mid(16, 4) + QStringLiteral("-?") + hex.mid(20);
}

// Addresses shaped like IPv6 ones; which of them embed a hardware address
// is decided on the parsed address.
const QRegularExpression& IPv6Candidate()
{
    // The upper limit of 39 is the longest plain spelling: eight groups of four digits and seven
    // colons. A zone such as "%eth0" is not part of the match and stays in the text.
    static const QRegularExpression candidate(QStringLiteral("(?<![0-9A-Za-z:.])[0-9A-Fa-f:]{2,39}(?![0-9A-Za-z:])"));
    return candidate;
}

// An interface identifier made from a hardware address (EUI-64) has ff:fe
// in its middle.
bool IsFromHardwareAddress(const QString& token)
{
    // The candidate pattern also matches plain hexadecimal words such as "beef", while an IPv6
    // address has at least two colons, as in "::1".
    if (token.count(QLatin1Char(':')) < 2) {
        return false;
    }
    const std::optional<std::array<quint8, 16>> bytes = Platform::AddressText::IPv6Bytes(token);
    // In "fe80::42:acff:fe11:2" the sixth group "acff" fills bytes 10 and 11 and the seventh,
    // "fe11", bytes 12 and 13, so ff and fe stand at 11 and 12.
    return bytes && (*bytes)[11] == 0xff && (*bytes)[12] == 0xfe;
}

QString ScrubIPv6FromHardwareAddresses(const QString& text)
{
    QString result;
    // The end of the last replaced address. A candidate that is passed over does not move it, so
    // its text is copied along with the next piece.
    qsizetype done = 0;
    QRegularExpressionMatchIterator it = IPv6Candidate().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (!IsFromHardwareAddress(match.captured())) {
            continue;
        }
        result += QStringView(text).mid(done, match.capturedStart() - done);
        result += kMACAddress;
        done = match.capturedEnd();
    }
    // A match is at least two characters long, so 0 can only mean that nothing was replaced.
    if (done == 0) {
        return text;
    }
    result += QStringView(text).mid(done);
    return result;
}

// The machine's own IPv6 addresses however they are spelt: compressed or
// not, in either case, with or without a zone.
QString ScrubKnownIPv6Addresses(const QString& text, const std::vector<std::array<quint8, 16>>& known)
{
    if (known.empty()) {
        return text;
    }
    QString result;
    qsizetype done = 0;
    QRegularExpressionMatchIterator it = IPv6Candidate().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString token = match.captured();
        if (token.count(QLatin1Char(':')) < 2) {
            continue;
        }
        const std::optional<std::array<quint8, 16>> bytes = Platform::AddressText::IPv6Bytes(token);
        // Comparing the sixteen bytes makes "2001:db8::1" and "2001:0DB8:0:0:0:0:0:1" the same
        // address.
        if (!bytes || std::find(known.cbegin(), known.cend(), *bytes) == known.cend()) {
            continue;
        }
        result += QStringView(text).mid(done, match.capturedStart() - done);
        result += kInternetAddress;
        done = match.capturedEnd();
    }
    if (done == 0) {
        return text;
    }
    result += QStringView(text).mid(done);
    return result;
}

// Rebuilds the value from the inside out, with strings and dictionary keys scrubbed at every
// depth.
Platform::PlistValue ScrubbedValue(const Platform::PlistValue& value, const ReportScrubber& scrubber)
{
    using Kind = Platform::PlistValue::Kind;
    switch (value.GetKind()) {
    case Kind::String:
        return Platform::PlistValue::FromString(scrubber.Scrub(value.Text()));
    case Kind::Dictionary: {
        QMap<QString, Platform::PlistValue> entries;
        for (auto it = value.Entries().cbegin(); it != value.Entries().cend(); ++it) {
            // Scrub works on text only, so binary data is left out together with its key. Keys
            // that become equal once scrubbed share one entry, which holds the value inserted
            // last.
            if (it.value().GetKind() != Kind::Data) {
                entries.insert(scrubber.Scrub(it.key()), ScrubbedValue(it.value(), scrubber));
            }
        }
        return Platform::PlistValue::FromDictionary(entries);
    }
    case Kind::Array: {
        QList<Platform::PlistValue> items;
        for (const Platform::PlistValue& item : value.Items()) {
            if (item.GetKind() != Kind::Data) {
                items.append(ScrubbedValue(item, scrubber));
            }
        }
        return Platform::PlistValue::FromArray(items);
    }
    default:
        return value;
    }
}

} // namespace

// The order in which rules are added here is the order in which Scrub applies them, so moving a
// block changes the result. Missing or too short identity values add no rule.
ReportScrubber::ReportScrubber(const Identity& identity)
{
    // Home folders first, longest first: they hold the login name.
    QStringList homes;
    for (const QString& home : identity.HomeFolders) {
        const QString clean = home.endsWith(QLatin1Char('/')) ? home.chopped(1) : home;
        // Leaves out an empty home and "/", which would otherwise match all over a report, and a
        // folder listed twice.
        if (clean.size() > 1 && !homes.contains(clean)) {
            homes << clean;
        }
    }
    std::sort(homes.begin(), homes.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& home : homes) {
        // Matches whole path components and, unlike the name rules, in exact case. With the home
        // "/home/asa", "/home/asa/x" becomes "~/x", while this rule does not touch "/home/asa2" or
        // "/home/asa.old".
        mRules.emplace_back(QRegularExpression(QStringLiteral("(?<![.%1])%2(?![.%1])")
                                                   .arg(kHostEdge, QRegularExpression::escape(Normalized(home))),
                                               QRegularExpression::UseUnicodePropertiesOption),
                            QStringLiteral("~"));
    }

    // Hardware addresses by their shape: six (or eight, or twenty) pairs.
    mRules.emplace_back(QRegularExpression(
                            QStringLiteral("(?<![%1:])[%1]{2}(?::[%1]{2}){5,19}(?![%1:])").arg(kHexEdge)),
                        kMACAddress);
    // The dashed form takes six to eight pairs: the first and five to seven more. The edges refuse
    // a match that is only part of a longer run.
    mRules.emplace_back(QRegularExpression(QStringLiteral("(?<![%1-])[%1]{2}(?:-[%1]{2}){5,7}(?![%1-])").arg(kHexEdge)),
                        kMACAddress);
    // The known ones also without separators ("enx0242ac110002").
    for (const QString& address : identity.MACAddresses) {
        const QString hex = HexDigitsOnly(address);
        // Asks for six pairs or more and a digit other than 0; an all-zero address tells nothing
        // about the machine and would match any lone run of zeros as long.
        if (hex.size() >= 12 && hex.count(QLatin1Char('0')) != hex.size()) {
            // As each separator is optional, the known address is also found as "0242.ac11.0002".
            // Only hexadecimal digits count as edges, so the "x" of "enx" does not prevent a
            // match.
            AddKnownValue(PairsPattern(hex, QStringLiteral("[:.-]?")), kMACAddress, kHexEdge);
        }
    }

    for (const QString& address : identity.InternetAddresses) {
        // Cuts off a zone, so "fe80::1%eth0" becomes "fe80::1", which can be parsed and compared
        // by its bytes.
        const QString bare = address.section(QLatin1Char('%'), 0, 0).trimmed();
        if (bare.contains(QLatin1Char(':'))) {
            if (const std::optional<std::array<quint8, 16>> bytes = Platform::AddressText::IPv6Bytes(bare)) {
                mIPv6Addresses.push_back(*bytes);
            }
        } else if (bare.count(QLatin1Char('.')) == 3) {
            // Not part of a longer number or dotted run ("10.0.0.2" is not in
            // "10.0.0.25" or "110.0.0.2"), but may end a sentence.
            mRules.emplace_back(
                QRegularExpression(QStringLiteral("(?<![\\w.])%1(?!\\w|\\.\\d)").arg(QRegularExpression::escape(bare))),
                kInternetAddress);
        }
    }

    const QString machine = HexDigitsOnly(identity.MachineID);
    // UuidPattern cuts at fixed offsets and needs exactly 32 digits. A missing ID has none and
    // adds no rule.
    if (machine.size() == 32) {
        AddKnownValue(UuidPattern(machine), kMachineID, kHexEdge);
    }
    const QString hardware = HexDigitsOnly(identity.HardwareUUID);
    if (hardware.size() == 32) {
        AddKnownValue(UuidPattern(hardware), kHardwareUUID, kHexEdge);
    }
    // Labelled ones, as a tool prints them, also when the value is not known.
    mRules.emplace_back(QRegularExpression(QStringLiteral("(machine[ _-]?id[\\s=:\"']*)[0-9a-f]{32}(?![0-9a-f])"),
                                           kOptions),
                        QStringLiteral("\\1") + kMachineID);
    // The label is captured and put back through "\1", so only the value is lost. A known value
    // was already replaced by the rules above and no longer has the digits this pattern asks for.
    mRules.emplace_back(QRegularExpression(QStringLiteral(
                                               "((?:product|hardware|system|platform)[ _-]?uuid[\\s=:\"']*)"
                                               "[0-9a-f]{8}-?[0-9a-f]{4}-?[0-9a-f]{4}-?[0-9a-f]{4}-?[0-9a-f]{12}"
                                               "(?![0-9a-f])"),
                                           kOptions),
                        QStringLiteral("\\1") + kHardwareUUID);

    const QStringList nameParts =
        Normalized(identity.FullName).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A name of a single character would match lone letters throughout a report.
    if (nameParts.join(QLatin1Char(' ')).size() >= 2) {
        QStringList escaped;
        for (const QString& part : nameParts) {
            escaped << QRegularExpression::escape(part);
        }
        // The "\s+" between the parts finds the name across several spaces or a line break too.
        AddKnownValue(escaped.join(QStringLiteral("\\s+")), kUser, kNameEdge);
    }
    const QString login = Normalized(identity.LoginName.trimmed());
    // This rule has to follow the full name. With the login "asa" applied first, "Asa Example"
    // would become "<user> Example" and the full name would no longer match.
    if (login.size() >= 2) {
        AddKnownValue(QRegularExpression::escape(login), kUser, kNameEdge);
    }
    const QString computer = Normalized(identity.ComputerName.trimmed());
    // "localhost" is shared by machines everywhere, so replacing it would hide ordinary text and
    // protect nobody.
    if (computer.size() >= 2 && computer.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) {
        AddKnownValue(QRegularExpression::escape(computer), kComputer, kHostEdge);
        // "build7.local" also gets a rule for "build7". The longer name goes first, or the text
        // would end up as "<computer>.local".
        const QString shortName = computer.section(QLatin1Char('.'), 0, 0);
        if (shortName != computer && shortName.size() >= 2) {
            AddKnownValue(QRegularExpression::escape(shortName), kComputer, kHostEdge);
        }
    }
    // Compiles the patterns now and not at their first match, as one scrubber may run over many
    // strings.
    for (Rule& rule : mRules) {
        rule.first.optimize();
    }
}

// The pattern is used as a regular expression, so callers escape literal text first. The edge is
// placed inside a character class.
void ReportScrubber::AddKnownValue(const QString& pattern, const QString& replacement, const QString& edge)
{
    // The added "<" and ">" protect placeholders: for the login "user", "<user>" stays as it is
    // and does not become "<<user>>". Both parts go in with one arg() call, so a "%1" inside the
    // pattern is not filled in.
    mRules.emplace_back(QRegularExpression(QStringLiteral("(?<![<%1])(?:%2)(?![>%1])").arg(edge, pattern), kOptions),
                        replacement);
}

ReportScrubber ReportScrubber::ForThisUser()
{
    const Platform::SystemFacts& facts = Platform::Facts();
    const Platform::HostReport& host = Platform::Host();
    Identity identity;
    identity.LoginName = facts.ShortUserName();
    identity.FullName = host.FullUserName();
    const QString home = facts.HomeFolder();
    identity.HomeFolders << home;
    // Empty when the folder does not exist. A home reached through a link may appear in a report
    // under either path; when both are equal, the constructor keeps one.
    const QString canonical = QFileInfo(home).canonicalFilePath();
    if (!canonical.isEmpty()) {
        identity.HomeFolders << canonical;
    }
    identity.ComputerName = host.ComputerName();
    identity.MachineID = host.MachineID();
    identity.HardwareUUID = host.HardwareUUID();
    identity.MACAddresses << host.PrimaryMACAddress();
    const int count = host.NetworkInterfaceCount();
    for (int index = 0; index < count; ++index) {
        Platform::NetworkInterfaceFacts nic;
        // The first interface that cannot be read ends the loop, and the addresses gathered so far
        // are used.
        if (!host.NetworkInterface(index, nic)) {
            break;
        }
        identity.MACAddresses << nic.MACAddress;
    }
    identity.InternetAddresses = host.InternetAddresses();
    return ReportScrubber(identity);
}

QString ReportScrubber::Scrub(const QString& text) const
{
    if (text.isEmpty()) {
        return text;
    }
    // Known addresses go first, so one of the machine's own that embeds a hardware address becomes
    // "<ip-address>" and not "<mac-address>". Text without any match still comes back in composed
    // form.
    QString result = ScrubIPv6FromHardwareAddresses(ScrubKnownIPv6Addresses(Normalized(text), mIPv6Addresses));
    for (const Rule& rule : mRules) {
        result.replace(rule.first, rule.second);
    }
    return result;
}

std::optional<QByteArray> ReportScrubber::ScrubPropertyList(const QByteArray& xml) const
{
    const Platform::PlistValue root = Platform::PlistValue::FromXML(xml);
    // Input that cannot be read as a property list gives none, as does an empty result below; the
    // unscrubbed bytes are not handed back in their place.
    if (root.IsNil()) {
        return std::nullopt;
    }
    const QByteArray scrubbed = ScrubbedValue(root, *this).XML();
    if (scrubbed.isEmpty()) {
        return std::nullopt;
    }
    return scrubbed;
}
