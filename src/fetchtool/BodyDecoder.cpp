#include "BodyDecoder.h"

#include <zlib.h>

namespace {

// Output is handed on in pieces of this size, so the cap is checked after
// each and no more than one piece is held past it.
constexpr uInt kPieceBytes = 64 * 1024;

QString UndecodableSentence()
{
    return QStringLiteral("The server's answer could not be decoded.");
}

} // namespace

struct BodyDecoder::Stream {
    z_stream Zlib{};
    bool Open = false;
    bool Ended = false;
    bool AnyInput = false;

    ~Stream()
    {
        if (Open) {
            inflateEnd(&Zlib);
        }
    }
};

BodyDecoder::BodyDecoder() = default;
BodyDecoder::~BodyDecoder() = default;

bool BodyDecoder::Start(const QByteArray& contentEncoding, QString& problem)
{
    const QByteArray encoding = contentEncoding.trimmed().toLower();
    if (encoding.isEmpty() || encoding == "identity") {
        return true;
    }
    if (encoding != "gzip" && encoding != "x-gzip" && encoding != "deflate") {
        problem = QStringLiteral("The server's answer is in an encoding that cannot be read.");
        return false;
    }
    mStream = std::make_unique<Stream>();
    // 32 more than the window: a gzip or a zlib header, whichever comes.
    if (inflateInit2(&mStream->Zlib, MAX_WBITS + 32) != Z_OK) {
        mStream.reset();
        problem = UndecodableSentence();
        return false;
    }
    mStream->Open = true;
    return true;
}

bool BodyDecoder::Encoded() const
{
    return mStream != nullptr;
}

bool BodyDecoder::Feed(const QByteArray& bytes, const Sink& sink, QString& problem)
{
    if (bytes.isEmpty()) {
        return true;
    }
    if (!mStream) {
        return sink(bytes);
    }
    z_stream& zlib = mStream->Zlib;
    mStream->AnyInput = true;
    zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    zlib.avail_in = uInt(bytes.size());
    QByteArray piece;
    for (;;) {
        if (mStream->Ended) {
            if (zlib.avail_in == 0) {
                break;
            }
            // A gzip body may be several members one after another.
            if (inflateReset(&zlib) != Z_OK) {
                problem = UndecodableSentence();
                return false;
            }
            mStream->Ended = false;
        }
        piece.resize(kPieceBytes);
        zlib.next_out = reinterpret_cast<Bytef*>(piece.data());
        zlib.avail_out = kPieceBytes;
        const int result = inflate(&zlib, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
            problem = UndecodableSentence();
            return false;
        }
        piece.truncate(qsizetype(kPieceBytes - zlib.avail_out));
        if (!piece.isEmpty() && !sink(piece)) {
            return false;
        }
        mStream->Ended = result == Z_STREAM_END;
        // A piece that did not fill up means the input is all taken; a full
        // one may leave more output inside the stream.
        if (result == Z_BUF_ERROR || (zlib.avail_in == 0 && zlib.avail_out > 0)) {
            break;
        }
    }
    return true;
}

bool BodyDecoder::Finish(QString& problem) const
{
    if (mStream && mStream->AnyInput && !mStream->Ended) {
        problem = QStringLiteral("The server's answer broke off before its end.");
        return false;
    }
    return true;
}
