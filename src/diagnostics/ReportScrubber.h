#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// Takes out of a text that leaves the machine what names the user or the
// machine: the home folder becomes "~", the login and the full name
// "<user>", the computer's name "<computer>", hardware addresses (and IPv6
// addresses made from them) "<mac-address>", the machine id and the
// hardware UUID "<machine-id>" and "<hardware-uuid>", the internet
// addresses of the machine's interfaces "<ip-address>". Known values are
// matched in every spelling the system uses; hardware addresses also by
// their shape, wherever they come from. Safe from any thread.
class ReportScrubber {
public:
    // What names this user and this machine.
    struct Identity {
        QString LoginName;
        QString FullName;
        // The home folder as the environment names it, and where it really is.
        QStringList HomeFolders;
        QString ComputerName;
        QString MachineID;
        QString HardwareUUID;
        QStringList MACAddresses;
        // IPv4 and IPv6, the loopback's too; IPv6 ones match in every spelling.
        QStringList InternetAddresses;
    };

    explicit ReportScrubber(const Identity& identity);

    // The identity of the user who runs the program, as the system gives it.
    static ReportScrubber ForThisUser();

    QString Scrub(const QString& text) const;

    // A property list with every data value (bookmarks and file references)
    // dropped and every text and key scrubbed; none when the bytes are not a
    // property list.
    std::optional<QByteArray> ScrubPropertyList(const QByteArray& xml) const;

private:
    using Rule = std::pair<QRegularExpression, QString>;

    void AddKnownValue(const QString& pattern, const QString& replacement, const QString& edge);

    std::vector<Rule> mRules;
    std::vector<std::array<quint8, 16>> mIPv6Addresses;
};
