/*
 * Parses address text with inet_pton, so no host name is ever looked up; the loopback test tries
 * IPv4 first, then IPv6Bytes.
 */
#include "platform/AddressText.h"

#include <algorithm>
#include <cstring>

#include <arpa/inet.h>

namespace Platform::AddressText {

std::optional<std::array<quint8, 16>> IPv6Bytes(const QString& text)
{
    in6_addr address{};
    if (::inet_pton(AF_INET6, text.toLatin1().constData(), &address) != 1) {
        return std::nullopt;
    }
    std::array<quint8, 16> bytes{};
    std::memcpy(bytes.data(), &address, bytes.size());
    return bytes;
}

bool IsLoopback(const QString& text)
{
    in_addr four{};
    if (::inet_pton(AF_INET, text.toLatin1().constData(), &four) == 1) {
        return (ntohl(four.s_addr) >> 24) == 127;
    }
    const std::optional<std::array<quint8, 16>> six = IPv6Bytes(text);
    if (!six) {
        return false;
    }
    static constexpr std::array<quint8, 16> kLoopback{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    static constexpr std::array<quint8, 12> kMapped{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    return *six == kLoopback || (std::equal(kMapped.begin(), kMapped.end(), six->begin()) && (*six)[12] == 127);
}

} // namespace Platform::AddressText
