#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace Platform::Linux {

// One entry of a D-Bus address: "unix:path=/run/bus,guid=…".
struct BusAddressEntry {
    QByteArray Transport;
    // The keys in their order, values unescaped.
    QList<std::pair<QByteArray, QByteArray>> Keys;

    // The value of the key; empty when the entry has none.
    QByteArray Value(const QByteArray& key) const;
    bool Has(const QByteArray& key) const;
};

// A D-Bus address as the environment gives it (DBUS_SYSTEM_BUS_ADDRESS,
// DBUS_SESSION_BUS_ADDRESS): entries separated by ';', read with libdbus's
// own rules, so that what this refuses libdbus refuses too.
class BusAddress {
public:
    // Longer text is not read: no bus address comes near it.
    static constexpr int kLongestText = 4096;

    // False with one sentence in error when the text is no address.
    static bool Parse(const QByteArray& text, QList<BusAddressEntry>& entries, QString& error);
    // The value written for an address, every byte outside the plain ones
    // as %xx.
    static QByteArray EscapeValue(const QByteArray& value);
};

} // namespace Platform::Linux
