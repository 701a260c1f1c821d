/*
 * Splits the text of a D-Bus address into entries and escapes single values for writing one. Parse
 * cuts at ';', ':', ',' and '=' while the text is still escaped and only then unescapes each
 * value, so an escaped separator stays part of its value. Both directions share one test for plain
 * bytes, so whatever EscapeValue writes can be read back.
 */
#include "platform/linux/BusAddress.h"

namespace Platform::Linux {

namespace {

// The bytes a value may hold unescaped; every other one comes as %xx.
bool PlainAddressByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
           || c == '/' || c == '\\' || c == '*' || c == '.';
}

// The pieces between separators; one separator at the end closes the last
// piece rather than opening an empty one.
QList<QByteArray> Pieces(const QByteArray& text, char separator)
{
    QList<QByteArray> pieces = text.split(separator);
    // "a:b=c;" splits into "a:b=c" and an empty piece, which goes. Empty text gives no pieces, so
    // an empty address parses to no entries. An empty piece in the middle stays and makes Parse
    // fail.
    if (!pieces.isEmpty() && pieces.last().isEmpty()) {
        pieces.removeLast();
    }
    return pieces;
}

int AddressHexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// On false, value may hold the part decoded so far.
bool UnescapeAddressValue(const QByteArray& raw, QByteArray& value)
{
    value.clear();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw.at(i);
        if (PlainAddressByte(c)) {
            value.append(c);
            continue;
        }
        // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 refuses it.
        if (c != '%' || i + 2 >= raw.size()) {
            return false;
        }
        const int high = AddressHexDigit(raw.at(i + 1));
        const int low = AddressHexDigit(raw.at(i + 2));
        if (high < 0 || low < 0) {
            return false;
        }
        // "%2f" gives 2 * 16 + 15 = 47, the byte '/'.
        value.append(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return true;
}

} // namespace

// The first of repeated keys wins. Parse refuses empty values, so for an entry it filled, an empty
// result means the key is absent.
QByteArray BusAddressEntry::Value(const QByteArray& key) const
{
    for (const auto& [name, value] : Keys) {
        if (name == key) {
            return value;
        }
    }
    return QByteArray();
}

bool BusAddressEntry::Has(const QByteArray& key) const
{
    for (const auto& pair : Keys) {
        if (pair.first == key) {
            return true;
        }
    }
    return false;
}

// On false, entries may still hold those read before the bad one.
bool BusAddress::Parse(const QByteArray& text, QList<BusAddressEntry>& entries, QString& error)
{
    entries.clear();
    if (text.size() > kLongestText) {
        error = QStringLiteral("The bus address is too long.");
        return false;
    }
    for (const QByteArray& part : Pieces(text, ';')) {
        const qsizetype colon = part.indexOf(':');
        // Covers both no colon (-1) and an empty transport (0).
        if (colon <= 0) {
            error = QStringLiteral("A bus address entry names no transport.");
            return false;
        }
        BusAddressEntry entry;
        entry.Transport = part.left(colon);
        const QByteArray keys = part.mid(colon + 1);
        for (const QByteArray& pair : Pieces(keys, ',')) {
            const qsizetype equals = pair.indexOf('=');
            if (equals <= 0 || equals + 1 == pair.size()) {
                error = QStringLiteral("A bus address key has no name or no value.");
                return false;
            }
            QByteArray value;
            if (!UnescapeAddressValue(pair.mid(equals + 1), value)) {
                error = QStringLiteral("A bus address value holds a character that should have been escaped.");
                return false;
            }
            entry.Keys.append({pair.left(equals), value});
        }
        entries.append(entry);
    }
    return true;
}

QByteArray BusAddress::EscapeValue(const QByteArray& value)
{
    QByteArray escaped;
    for (const char c : value) {
        if (PlainAddressByte(c)) {
            escaped.append(c);
        } else {
            // Two hex digits always follow the '%': ';' becomes "%3b".
            escaped.append('%').append(QByteArray(1, c).toHex());
        }
    }
    return escaped;
}

} // namespace Platform::Linux
