#pragma once

#include <QByteArray>

#include <chrono>

namespace Platform::Linux {

// What a bus did when asked whether it answers.
enum class BusAnswer {
    Answered, // the handshake and Hello went through
    Absent,   // no entry of the address could be connected to
    Unprobed, // an address this cannot read or whose kind it cannot try
    Mute,     // connected, and no answer came before the deadline
    Broken,   // connected, and it closed or spoke something else than D-Bus
};

// Asks a bus, on a socket of its own and within a deadline, whether it
// answers: connect, the EXTERNAL handshake, BEGIN and a Hello round trip.
// Qt makes every bus connection on one thread of its own and waits for it
// without a deadline, so a bus that accepts and never speaks would hold up
// every later bus call of the program, Qt's own included; this learns it
// first. The entries of the address are tried in turn as libdbus tries
// them; an entry of a kind other than a unix socket path or abstract name
// stops the probe as Unprobed, since libdbus would try that one next.
class BusProbe {
public:
    static BusAnswer Probe(const QByteArray& address, std::chrono::milliseconds budget);
};

} // namespace Platform::Linux
