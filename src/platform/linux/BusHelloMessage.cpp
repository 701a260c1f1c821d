#include "platform/linux/BusHelloMessage.h"

#include <cstring>

namespace Platform::Linux {

namespace {

// Appends values padded as the wire format asks.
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

} // namespace

QByteArray BusHelloMessage()
{
    HelloWriter writer;
    writer.Byte('l');
    writer.Byte(1); // method call
    writer.Byte(0);
    writer.Byte(1);   // protocol version
    writer.Uint32(0); // body length
    writer.Uint32(1); // serial
    writer.Uint32(0); // header fields' length, set below
    const qsizetype fieldsAt = writer.Bytes().size();
    writer.Field(1, 'o', "/org/freedesktop/DBus");
    writer.Field(6, 's', "org.freedesktop.DBus");
    writer.Field(2, 's', "org.freedesktop.DBus");
    writer.Field(3, 's', "Hello");
    writer.SetUint32(fieldsAt - 4, static_cast<quint32>(writer.Bytes().size() - fieldsAt));
    writer.Pad(8);
    return writer.Bytes();
}

} // namespace Platform::Linux
