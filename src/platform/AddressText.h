#pragma once

#include <QString>

#include <array>
#include <optional>

// Internet addresses written as text, read without a network library.
namespace Platform::AddressText {

// The sixteen bytes of an IPv6 address in its text form; nothing when the
// text is not one.
std::optional<std::array<quint8, 16>> IPv6Bytes(const QString& text);

// Whether the text is an address of this machine's loopback: 127.0.0.0/8,
// ::1, or an IPv4 loopback address mapped into IPv6.
bool IsLoopback(const QString& text);

} // namespace Platform::AddressText
