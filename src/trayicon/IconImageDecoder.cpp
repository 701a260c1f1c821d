/*
 * Reads encoded pictures from memory through QImageReader, which picks the decoder by the content.
 * Inspect tells kind and size without reading pixels; DecodeThumbnail reads the picture at a
 * bounded size.
 */
#include "trayicon/IconImageDecoder.h"

#include <QBuffer>
#include <QImageReader>

namespace IconImageDecoder {

namespace {

// Above what the largest accepted picture (16 megapixels) needs even at 64
// bits a pixel, far below what would hurt.
constexpr int kAllocationLimitMB = 160;

} // namespace

Header Inspect(const QByteArray& bytes, const QList<QByteArray>& allowedFormats)
{
    Header header;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    header.Format = reader.format();
    // A refused kind still comes back in Format, with Inspectable false and Size invalid.
    if (header.Format.isEmpty() || !allowedFormats.contains(header.Format)) {
        return header;
    }
    header.Inspectable = reader.canRead();
    if (!header.Inspectable || !reader.supportsOption(QImageIOHandler::Size)) {
        return header;
    }
    const QSize size = reader.size();
    if (size.isValid()) {
        header.Size = size;
    }
    return header;
}

QImage DecodeThumbnail(const QByteArray& bytes, int maxSide)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // The limit is a static setting of QImageReader, so it stays in force for later readers in the
    // whole process.
    reader.setAllocationLimit(kAllocationLimitMB);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maxSide || size.height() > maxSide)) {
        // With maxSide 128, a picture of 4000 x 10 would scale to 128 x 0; expandedTo lifts that
        // to 128 x 1, so the requested size is not empty.
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return image;
    }
    // Decoders that cannot scale while reading give the full picture.
    if (image.width() > maxSide || image.height() > maxSide) {
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

} // namespace IconImageDecoder
