#pragma once

#include <QByteArray>
#include <QVariantList>
#include <QVariantMap>

// Writes a configuration envelope in the indented form of Qt's JSON writer,
// byte for byte, into one buffer. Qt's writer grows its buffer once per
// object, which costs more than everything else an import does when a
// configuration has a thousand records.
namespace IndentedJsonWriter {

// The envelope's members are texts, numbers, Booleans, null, and lists of
// records whose members are texts. Empty when something else is in it; the
// caller then writes it with Qt's writer.
QByteArray Write(const QVariantMap& envelope);
// The size of what Write returns, without writing it; -1 where Write is empty.
qsizetype WrittenSize(const QVariantMap& envelope);

} // namespace IndentedJsonWriter
