#include "platform/linux/BusProbe.h"

#include "platform/linux/BusAddress.h"
#include "platform/linux/BusHelloMessage.h"
#include "platform/linux/DeadlineSocket.h"

#include <cstddef>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

using Step = DeadlineSocket::Step;

// The longest line of the handshake taken from a bus ("OK " and a 32-digit
// guid need 37 bytes).
constexpr qsizetype kLongestAuthLine = 512;
// The fixed part of a D-Bus message header.
constexpr qsizetype kMessageHeaderBytes = 16;

BusAnswer FromStep(Step step)
{
    return step == Step::TimedOut ? BusAnswer::Mute : BusAnswer::Broken;
}

bool IsGuid(const QByteArray& text)
{
    if (text.size() != 32) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

// The handshake on a connected socket, then Hello and the first bytes of
// its return.
BusAnswer Handshake(DeadlineSocket& socket, const QByteArray& expectedGuid)
{
    const QByteArray auth = QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(::geteuid()).toHex() + "\r\n";
    if (const Step sent = socket.Send(auth); sent != Step::Done) {
        return FromStep(sent);
    }
    QByteArray line;
    const Step heard = socket.ReceiveUntil(line, kLongestAuthLine,
                                           [](const QByteArray& received) { return received.contains("\r\n"); });
    if (heard != Step::Done) {
        return FromStep(heard);
    }
    line.truncate(line.indexOf("\r\n"));
    if (line.startsWith("REJECTED")) {
        // It speaks; libdbus goes on with another mechanism, which this does
        // not try.
        return BusAnswer::Answered;
    }
    const QByteArray guid = line.mid(3);
    if (!line.startsWith("OK ") || !IsGuid(guid)
        || (!expectedGuid.isEmpty() && guid.compare(expectedGuid, Qt::CaseInsensitive) != 0)) {
        return BusAnswer::Broken;
    }
    if (const Step sent = socket.Send(QByteArrayLiteral("BEGIN\r\n") + BusHelloMessage()); sent != Step::Done) {
        return FromStep(sent);
    }
    QByteArray reply;
    const Step answered = socket.ReceiveUntil(reply, kMessageHeaderBytes, [](const QByteArray& received) {
        return received.size() >= kMessageHeaderBytes;
    });
    if (answered != Step::Done) {
        return FromStep(answered);
    }
    // A message in either byte order, protocol version 1: Hello's return,
    // or a signal a bus might send before it; an error refuses the client.
    const bool isMessage = (reply.at(0) == 'l' || reply.at(0) == 'B') && reply.at(3) == 1;
    return isMessage && (reply.at(1) == 2 || reply.at(1) == 4) ? BusAnswer::Answered : BusAnswer::Broken;
}

// The socket address of a unix entry; false for one libdbus fails at once
// (no name, both names, a name too long for a socket address).
bool UnixSocketAddress(const BusAddressEntry& entry, sockaddr_un& address, unsigned& length)
{
    const bool hasPath = entry.Has("path");
    if (hasPath == entry.Has("abstract")) {
        return false;
    }
    const QByteArray name = entry.Value(hasPath ? "path" : "abstract");
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    // libdbus reads the name as a C string and needs room for its end.
    const auto room = static_cast<qsizetype>(sizeof(address.sun_path)) - 1;
    if (name.isEmpty() || name.contains('\0') || name.size() > room) {
        return false;
    }
    if (hasPath) {
        std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
        length = sizeof(address);
    } else {
        std::memcpy(address.sun_path + 1, name.constData(), static_cast<size_t>(name.size()));
        length = static_cast<unsigned>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    }
    return true;
}

} // namespace

BusAnswer BusProbe::Probe(const QByteArray& address, std::chrono::milliseconds budget)
{
    const DeadlineSocket::Clock::time_point deadline = DeadlineSocket::Clock::now() + budget;
    QList<BusAddressEntry> entries;
    QString error;
    if (!BusAddress::Parse(address, entries, error)) {
        return BusAnswer::Unprobed;
    }
    for (const BusAddressEntry& entry : std::as_const(entries)) {
        if (entry.Transport != "unix") {
            return BusAnswer::Unprobed;
        }
        sockaddr_un socketAddress{};
        unsigned length = 0;
        if (!UnixSocketAddress(entry, socketAddress, length)) {
            continue; // libdbus fails such an entry at once and tries the next
        }
        DeadlineSocket socket(deadline);
        switch (socket.Connect(reinterpret_cast<const sockaddr*>(&socketAddress), length)) {
        case DeadlineSocket::Reach::Connected:
            return Handshake(socket, entry.Value("guid"));
        case DeadlineSocket::Reach::Busy:
            // A listener that takes no connection: libdbus would wait in connect.
            return BusAnswer::Mute;
        case DeadlineSocket::Reach::Refused:
            break;
        }
    }
    return BusAnswer::Absent;
}

} // namespace Platform::Linux
