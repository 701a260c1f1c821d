#include "platform/linux/BusProbe.h"

#include "platform/linux/BusAddress.h"

#include <cerrno>
#include <cstddef>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

using ProbeClock = std::chrono::steady_clock;

// The longest line of the handshake taken from a bus ("OK " and a 32-digit
// guid need 37 bytes).
constexpr qsizetype kLongestAuthLine = 512;
// The fixed part of a D-Bus message header.
constexpr qsizetype kMessageHeaderBytes = 16;

enum class ProbeStep { Done, TimedOut, Failed };

// A socket that is closed when it goes.
class ProbeSocket {
public:
    ProbeSocket() = default;
    ProbeSocket(const ProbeSocket&) = delete;
    ProbeSocket& operator=(const ProbeSocket&) = delete;
    ~ProbeSocket() { Close(); }

    int Fd() const { return mFd; }
    void Reset(int fd)
    {
        Close();
        mFd = fd;
    }

private:
    void Close()
    {
        if (mFd >= 0) {
            ::close(mFd);
            mFd = -1;
        }
    }

    int mFd = -1;
};

int RemainingMs(ProbeClock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - ProbeClock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until the socket is ready for the events or has hung up.
ProbeStep WaitForSocket(int fd, short events, ProbeClock::time_point deadline)
{
    for (;;) {
        const int left = RemainingMs(deadline);
        if (left <= 0) {
            return ProbeStep::TimedOut;
        }
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, left);
        if (ready > 0) {
            return ProbeStep::Done;
        }
        if (ready < 0 && errno != EINTR) {
            return ProbeStep::Failed;
        }
    }
}

ProbeStep SendAll(int fd, const QByteArray& data, ProbeClock::time_point deadline)
{
    qsizetype sent = 0;
    while (sent < data.size()) {
        const ssize_t count = ::send(fd, data.constData() + sent, static_cast<size_t>(data.size() - sent),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0) {
            sent += count;
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const ProbeStep waited = WaitForSocket(fd, POLLOUT, deadline);
            if (waited != ProbeStep::Done) {
                return waited;
            }
            continue;
        }
        return ProbeStep::Failed;
    }
    return ProbeStep::Done;
}

// Reads until done(received) holds, at most `most` bytes.
template <class Done>
ProbeStep ReceiveUntil(int fd, QByteArray& received, qsizetype most, ProbeClock::time_point deadline, Done done)
{
    char buffer[256];
    while (!done(received)) {
        if (received.size() >= most) {
            return ProbeStep::Failed;
        }
        const size_t room = static_cast<size_t>(qMin<qsizetype>(sizeof(buffer), most - received.size()));
        const ssize_t count = ::recv(fd, buffer, room, MSG_DONTWAIT);
        if (count > 0) {
            received.append(buffer, count);
            continue;
        }
        if (count == 0) {
            return ProbeStep::Failed; // closed
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            return ProbeStep::Failed;
        }
        const ProbeStep waited = WaitForSocket(fd, POLLIN, deadline);
        if (waited != ProbeStep::Done) {
            return waited;
        }
    }
    return ProbeStep::Done;
}

BusAnswer FromStep(ProbeStep step)
{
    return step == ProbeStep::TimedOut ? BusAnswer::Mute : BusAnswer::Broken;
}

// Appends D-Bus's little-endian wire form, padded as the format asks.
class HelloWriter {
public:
    void Pad(int alignment)
    {
        while (mBytes.size() % alignment != 0) {
            mBytes.append('\0');
        }
    }
    void Byte(char value) { mBytes.append(value); }
    void Uint32(quint32 value)
    {
        Pad(4);
        for (int shift = 0; shift < 32; shift += 8) {
            mBytes.append(static_cast<char>((value >> shift) & 0xff));
        }
    }
    void SetUint32(qsizetype at, quint32 value)
    {
        for (int shift = 0; shift < 32; shift += 8) {
            mBytes[at + shift / 8] = static_cast<char>((value >> shift) & 0xff);
        }
    }
    // A header field: its code, a one-letter signature and a string value.
    void Field(char code, char type, const char* value)
    {
        Pad(8);
        Byte(code);
        Byte(1);
        Byte(type);
        Byte('\0');
        const auto length = static_cast<quint32>(std::strlen(value));
        Uint32(length);
        mBytes.append(value, length);
        mBytes.append('\0');
    }
    QByteArray& Bytes() { return mBytes; }

private:
    QByteArray mBytes;
};

// The bus's Hello call, serial 1, no body.
QByteArray HelloMessage()
{
    HelloWriter writer;
    writer.Byte('l');
    writer.Byte(1); // method call
    writer.Byte(0);
    writer.Byte(1);   // protocol version
    writer.Uint32(0); // body length
    writer.Uint32(1); // serial
    writer.Uint32(0); // header fields' length, set below
    const qsizetype fieldsAt = 16;
    writer.Field(1, 'o', "/org/freedesktop/DBus");
    writer.Field(6, 's', "org.freedesktop.DBus");
    writer.Field(2, 's', "org.freedesktop.DBus");
    writer.Field(3, 's', "Hello");
    writer.SetUint32(12, static_cast<quint32>(writer.Bytes().size() - fieldsAt));
    writer.Pad(8);
    return writer.Bytes();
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

// The handshake on a connected socket.
BusAnswer Handshake(int fd, const QByteArray& expectedGuid, ProbeClock::time_point deadline)
{
    const QByteArray auth = QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(::geteuid()).toHex() + "\r\n";
    ProbeStep step = SendAll(fd, auth, deadline);
    if (step != ProbeStep::Done) {
        return FromStep(step);
    }
    QByteArray line;
    step = ReceiveUntil(fd, line, kLongestAuthLine, deadline,
                        [](const QByteArray& received) { return received.contains("\r\n"); });
    if (step != ProbeStep::Done) {
        return FromStep(step);
    }
    line.truncate(line.indexOf("\r\n"));
    if (line.startsWith("REJECTED")) {
        // It speaks; libdbus goes on with another mechanism, which this does
        // not try.
        return BusAnswer::Answered;
    }
    if (!line.startsWith("OK ")) {
        return BusAnswer::Broken;
    }
    const QByteArray guid = line.mid(3);
    if (!IsGuid(guid) || (!expectedGuid.isEmpty() && guid.compare(expectedGuid, Qt::CaseInsensitive) != 0)) {
        return BusAnswer::Broken;
    }
    step = SendAll(fd, QByteArrayLiteral("BEGIN\r\n") + HelloMessage(), deadline);
    if (step != ProbeStep::Done) {
        return FromStep(step);
    }
    QByteArray reply;
    step = ReceiveUntil(fd, reply, kMessageHeaderBytes, deadline,
                        [](const QByteArray& received) { return received.size() >= kMessageHeaderBytes; });
    if (step != ProbeStep::Done) {
        return FromStep(step);
    }
    const bool wellFormed = (reply.at(0) == 'l' || reply.at(0) == 'B') && reply.at(3) == 1;
    // The first message after Hello is its return.
    return wellFormed && reply.at(1) == 2 ? BusAnswer::Answered : BusAnswer::Broken;
}

enum class Reach { Connected, Refused, Busy, Unusable };

Reach ConnectEntry(const BusAddressEntry& entry, ProbeSocket& socket, ProbeClock::time_point deadline)
{
    const bool hasPath = entry.Has("path");
    const bool hasAbstract = entry.Has("abstract");
    if (hasPath == hasAbstract) {
        return Reach::Unusable;
    }
    const QByteArray name = entry.Value(hasPath ? "path" : "abstract");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // libdbus reads the name as a C string and needs room for its end.
    const qsizetype room = static_cast<qsizetype>(sizeof(address.sun_path)) - 1;
    if (name.isEmpty() || name.contains('\0') || name.size() > room) {
        return Reach::Unusable;
    }
    socklen_t length = 0;
    if (hasPath) {
        std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
        length = static_cast<socklen_t>(sizeof(address));
    } else {
        std::memcpy(address.sun_path + 1, name.constData(), static_cast<size_t>(name.size()));
        length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return Reach::Refused;
    }
    socket.Reset(fd);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        return Reach::Connected;
    }
    if (errno == EAGAIN) {
        // The listener's queue is full: libdbus would wait in connect.
        return Reach::Busy;
    }
    if (errno != EINPROGRESS && errno != EINTR) {
        return Reach::Refused;
    }
    if (WaitForSocket(fd, POLLOUT, deadline) != ProbeStep::Done) {
        return Reach::Busy;
    }
    int failure = 0;
    socklen_t size = sizeof(failure);
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &size) != 0 || failure != 0) {
        return Reach::Refused;
    }
    return Reach::Connected;
}

} // namespace

BusAnswer BusProbe::Probe(const QByteArray& address, std::chrono::milliseconds budget)
{
    const ProbeClock::time_point deadline = ProbeClock::now() + budget;
    QList<BusAddressEntry> entries;
    QString error;
    if (!BusAddress::Parse(address, entries, error)) {
        return BusAnswer::Unprobed;
    }
    for (const BusAddressEntry& entry : std::as_const(entries)) {
        if (entry.Transport != "unix") {
            return BusAnswer::Unprobed;
        }
        ProbeSocket socket;
        switch (ConnectEntry(entry, socket, deadline)) {
        case Reach::Connected:
            return Handshake(socket.Fd(), entry.Value("guid"), deadline);
        case Reach::Busy:
            return BusAnswer::Mute;
        case Reach::Refused:
        case Reach::Unusable:
            // libdbus fails such an entry at once and tries the next.
            break;
        }
    }
    return BusAnswer::Absent;
}

} // namespace Platform::Linux
