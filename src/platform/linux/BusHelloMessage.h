#pragma once

#include <QByteArray>

namespace Platform::Linux {

// The bus's Hello call in D-Bus's little-endian wire form (serial 1, no
// body): the first message a client sends once the handshake is done.
QByteArray BusHelloMessage();

} // namespace Platform::Linux
