#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// Undoes the reply's Content-Encoding as its bytes come in, a small piece at
// a time, so the cap holds for what the body becomes and a few kilobytes
// that expand to gigabytes are refused as soon as the cap is passed. The
// helper asks only for gzip and deflate; it decodes them itself because Qt's
// own decoding hands nothing over before it has expanded megabytes.
class BodyDecoder {
public:
    // Handed each decoded piece; false stops the decoding.
    using Sink = std::function<bool(const QByteArray& piece)>;

    BodyDecoder();
    ~BodyDecoder();
    BodyDecoder(const BodyDecoder&) = delete;
    BodyDecoder& operator=(const BodyDecoder&) = delete;

    // The Content-Encoding header's value, once the headers have come;
    // false with a sentence for an encoding the helper cannot read.
    bool Start(const QByteArray& contentEncoding, QString& problem);

    // Whether the body comes encoded (and its announced length is not the
    // length of what it decodes to).
    bool Encoded() const;

    // Decodes the bytes and hands them on; false when the sink stopped or
    // the bytes do not decode (problem says which).
    bool Feed(const QByteArray& bytes, const Sink& sink, QString& problem);

    // False with a sentence when an encoded body stopped before its end.
    bool Finish(QString& problem) const;

private:
    struct Stream;
    std::unique_ptr<Stream> mStream;
};
