#pragma once

// Picture files made in memory for the icon tests.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

namespace TestSupport {

// A picture of the size in one colour, encoded in the format.
inline QByteArray EncodedPicture(int width, int height, const char* format, const QColor& colour = Qt::red)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The CRC of a PNG chunk.
inline quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

inline QByteArray PngChunk(const QByteArray& type, const QByteArray& data)
{
    char number[4];
    qToBigEndian(quint32(data.size()), number);
    QByteArray chunk(number, 4);
    chunk.append(type + data);
    qToBigEndian(Crc32(type + data), number);
    chunk.append(number, 4);
    return chunk;
}

// A PNG file that claims the size and holds no pixels: readers learn its
// size, and decoding it fails at once.
inline QByteArray PngHeaderOnly(quint32 width, quint32 height)
{
    char numbers[8];
    qToBigEndian(width, numbers);
    qToBigEndian(height, numbers + 4);
    // 8 bits, RGBA, no interlace.
    const QByteArray header = QByteArray(numbers, 8) + QByteArray("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", "nothing")
           + PngChunk("IEND", QByteArray());
}

// An MNG file of the size with no frames.
inline QByteArray MngHeaderOnly(quint32 width, quint32 height)
{
    QByteArray header(28, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    return QByteArray("\x8aMNG\r\n\x1a\n", 8) + PngChunk("MHDR", header) + PngChunk("MEND", QByteArray());
}

inline QByteArray SvgPicture(int width, int height)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\"/>")
        .arg(width)
        .arg(height)
        .toUtf8();
}

} // namespace TestSupport
